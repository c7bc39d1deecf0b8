/*
 * Exercises the parts of the user record that deal with characters, skins, cosmetics, abilities,
 * offers and consent. Each test acts on the fixture's record and then looks at three things: the
 * stored value, the binding events raised and whether a save was queued. Clear separates the
 * steps, because events and the save state otherwise carry over from earlier calls. The setters
 * differ on purpose in when they raise and save, and the tests pin these differences. Several
 * getters supply defaults for entries that are not stored, and some depend on the rerun level
 * (prestige) or on the loaded content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/consent_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using C = CharacterType;
using UserDataCharacterTest = UserDataTest;

// NUBBO counts as unlocked without an entry, so unlocking him stores nothing and saves nothing.
TEST_F(UserDataCharacterTest, CharactersAndExperience) {
    record->UnlockCharacter(C::NUBBO);
    EXPECT_TRUE(record->UnlockedCharacters().empty());
    EXPECT_FALSE(SaveQueued());
    EXPECT_TRUE(record->IsCharacterUnlocked(C::NUBBO));
    EXPECT_FALSE(record->IsCharacterUnlocked(C::GRUMO));
    record->UnlockCharacter(C::GRUMO);
    // The second call must not add a second entry.
    record->UnlockCharacter(C::GRUMO);
    EXPECT_EQ(record->UnlockedCharacters(), std::vector<std::string>{"character_grumo"});
    EXPECT_TRUE(SaveQueued());
    // Locking and unlocking are saved without an event, so bound views do not hear of them.
    EXPECT_TRUE(events.empty());
    Clear();
    record->LockCharacter(C::VESKA);
    EXPECT_FALSE(SaveQueued());
    record->LockCharacter(C::GRUMO);
    EXPECT_FALSE(record->IsCharacterUnlocked(C::GRUMO));
    EXPECT_TRUE(SaveQueued());

    Clear();
    // NUBBO is already active in a fresh record, and setting the same character again raises
    // nothing.
    record->SetActiveCharacter(C::NUBBO);
    EXPECT_TRUE(events.empty());
    record->SetActiveCharacter(C::VESKA);
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_CHARACTER), 1);
    EXPECT_TRUE(SaveQueued());

    // The totals are read from the content's curve, not written out here, so the test still holds
    // when the curve is changed.
    const auto& xp = *Content().XPDefinition;
    EXPECT_EQ(record->GetCharacterLevel(C::GRUMO), 1);
    EXPECT_EQ(record->GetCharacterXP(C::GRUMO), 0);
    Clear();
    record->SetCharacterXP(C::GRUMO, xp.GetTotalXPForLevel(3));
    EXPECT_EQ(record->GetCharacterLevel(C::GRUMO), 3);
    EXPECT_EQ(Count(UserData::BINDING_CHARACTER_LEVEL), 1);
    EXPECT_TRUE(SaveQueued());
    record->AddCharacterXP(C::GRUMO, 1);
    EXPECT_EQ(record->GetCharacterXP(C::GRUMO), xp.GetTotalXPForLevel(3) + 1);
    // Skipping goes to the start of the next level: the one extra point is not carried over, and
    // the total is exactly that of level 4.
    record->SkipCharacterLevel(C::GRUMO);
    EXPECT_EQ(record->GetCharacterLevel(C::GRUMO), 4);
    EXPECT_EQ(record->GetCharacterXP(C::GRUMO), xp.GetTotalXPForLevel(4));

    struct Level {
        int32_t asked;
        int32_t expect;
    };
    // The record is at level 4 when the loop starts. Levels outside 1 to 20 are ignored, not moved
    // to the nearest limit, so 0, -1 and 21 all leave 4. A valid level may also go down, as 20 to
    // 2 shows.
    for (const Level l : {Level{0, 4}, Level{-1, 4}, Level{21, 4}, Level{20, 20}, Level{2, 2}}) {
        record->SetCharacterLevel(C::GRUMO, l.asked);
        EXPECT_EQ(record->GetCharacterLevel(C::GRUMO), l.expect) << l.asked;
    }
    record->SetCharacterLevel(C::GRUMO, 20);
    Clear();
    // At the highest level there is nothing to skip to, so neither the level nor the events
    // change.
    record->SkipCharacterLevel(C::GRUMO);
    EXPECT_EQ(record->GetCharacterLevel(C::GRUMO), 20);
    EXPECT_TRUE(events.empty());
}

TEST_F(UserDataCharacterTest, CharacterSkins) {
    EXPECT_TRUE(record->IsCharacterSkinOwned(""));
    EXPECT_FALSE(record->IsCharacterSkinOwned("nubbo_episode_2"));
    record->GiveCharacterSkin("");
    EXPECT_TRUE(events.empty());
    record->GiveCharacterSkin("nubbo_episode_2");
    // Giving an owned skin again is silent, hence one event for two calls.
    record->GiveCharacterSkin("nubbo_episode_2");
    EXPECT_EQ(Count(UserData::BINDING_CHARACTER_SKIN_GIVEN), 1);
    EXPECT_TRUE(record->IsCharacterSkinOwned("nubbo_episode_2"));
    Clear();
    // Revoking a skin that is not owned changes nothing and must not cause a save.
    record->RevokeCharacterSkin("skin_other");
    EXPECT_FALSE(SaveQueued());
    record->RevokeCharacterSkin("nubbo_episode_2");
    EXPECT_TRUE(SaveQueued());
    record->GiveCharacterSkin("nubbo_gold");
    record->RevokeAllCharacterSkins();
    EXPECT_TRUE(record->OwnedCharacterSkins().empty());

    EXPECT_EQ(record->GetActiveCharacterSkin(C::NUBBO), "");
    Clear();
    // The skin was revoked above and can still be made active: the setter does not ask for
    // ownership.
    record->SetActiveCharacterSkin(C::NUBBO, "nubbo_episode_2");
    EXPECT_EQ(record->GetActiveCharacterSkin(C::NUBBO), "nubbo_episode_2");
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_CHARACTER_SKIN), 1);
    EXPECT_TRUE(SaveQueued());
    // A skin the content no longer has falls back to the default, once.
    record->SetActiveCharacterSkin(C::NUBBO, "skin_removed");
    Clear();
    // This getter can write. It finds that the content lacks the stored skin, resets the entry and
    // raises one event; the second read finds the default and stays silent.
    EXPECT_EQ(record->GetActiveCharacterSkin(C::NUBBO), "");
    EXPECT_EQ(record->GetActiveCharacterSkin(C::NUBBO), "");
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_CHARACTER_SKIN), 1);
    EXPECT_EQ(record->GetSkinDataForCharacter(C::NUBBO)->CharacterSkinID, std::nullopt);

    EXPECT_FALSE(record->IsEpisodeSkinAvailable(C::GRUMO, "skin_x"));
    Clear();
    // Availability is kept per character and apart from ownership. Adding the same skin twice
    // keeps one entry, and GRUMO's entry does not show for VESKA.
    record->MakeEpisodeSkinAvailable(C::GRUMO, "skin_x");
    record->MakeEpisodeSkinAvailable(C::GRUMO, "skin_x");
    EXPECT_TRUE(record->IsEpisodeSkinAvailable(C::GRUMO, "skin_x"));
    EXPECT_FALSE(record->IsEpisodeSkinAvailable(C::VESKA, "skin_x"));
    EXPECT_EQ(record->GetSkinDataForCharacter(C::GRUMO)->AvailableEpisodeSkins.size(), 1u);
    record->ResetAvailableEpisodeSkins(C::GRUMO);
    EXPECT_FALSE(record->IsEpisodeSkinAvailable(C::GRUMO, "skin_x"));
}

TEST_F(UserDataCharacterTest, WeaponSkins) {
    // The three basic weapons are owned without an entry, which is why revoking all weapon skins
    // further down still leaves weapon_brick.
    for (const char* id : {"weapon_brick", "weapon_axe", "weapon_anvil"})
        EXPECT_TRUE(record->IsWeaponSkinOwned(id));
    EXPECT_FALSE(record->IsWeaponSkinOwned("weapon_pumpkin"));
    EXPECT_EQ(record->GetActiveWeaponSkin(C::NUBBO, WeaponSize::MEDIUM), "weapon_axe");
    Clear();
    // The choice is stored per character and weapon size, so GRUMO keeps the default brick. As
    // with character skins, the pumpkin need not be owned.
    record->SetActiveWeaponSkin(C::NUBBO, WeaponSize::SMALL, "weapon_pumpkin");
    EXPECT_EQ(record->GetActiveWeaponSkin(C::NUBBO, WeaponSize::SMALL), "weapon_pumpkin");
    EXPECT_EQ(record->GetActiveWeaponSkin(C::GRUMO, WeaponSize::SMALL), "weapon_brick");
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_WEAPON_SKIN), 1);
    // Going back to the default is a change as well and raises the second event.
    record->ResetActiveWeaponSkin(C::NUBBO, WeaponSize::SMALL);
    EXPECT_EQ(record->GetActiveWeaponSkin(C::NUBBO, WeaponSize::SMALL), "weapon_brick");
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_WEAPON_SKIN), 2);

    Clear();
    record->GiveWeaponSkin("weapon_pumpkin");
    record->GiveWeaponSkin("weapon_pumpkin");
    EXPECT_EQ(Count(UserData::BINDING_WEAPON_SKIN_GIVEN), 1);
    EXPECT_TRUE(record->IsWeaponSkinOwned("weapon_pumpkin"));
    record->RevokeAllWeaponSkins();
    EXPECT_FALSE(record->IsWeaponSkinOwned("weapon_pumpkin"));
    EXPECT_TRUE(record->IsWeaponSkinOwned("weapon_brick"));

    Clear();
    // Available is a separate list from owned. Only the first call changes it, so the second
    // queues no save.
    record->MakeWeaponSkinAvailable("weapon_pumpkin");
    EXPECT_TRUE(SaveQueued());
    EXPECT_TRUE(record->IsWeaponSkinAvailable("weapon_pumpkin"));
    Clear();
    record->MakeWeaponSkinAvailable("weapon_pumpkin");
    EXPECT_FALSE(SaveQueued());
    record->ResetAvailableWeaponSkins();
    EXPECT_FALSE(record->IsWeaponSkinAvailable("weapon_pumpkin"));
}

// A grant goes to all three characters, and each new key raises its own event. Direct links of the
// cosmetic are granted after it.
TEST_F(UserDataCharacterTest, CosmeticGrantsReachAllThreeCharacters) {
    auto linked = std::make_shared<CosmeticDefinition>();
    linked->ID = "hat_bundle";
    linked->LinkedCosmetics = {"effect_sparks", "witch_hat_1", ""};
    // effect_sparks has a link of its own, so that following links more than one level deep would
    // show up as effect_never.
    auto nested = std::make_shared<CosmeticDefinition>();
    nested->ID = "effect_sparks";
    nested->LinkedCosmetics = {"effect_never"};
    Content().CosmeticsDefinition->Cosmetics.push_back(linked);
    Content().CosmeticsDefinition->Cosmetics.push_back(nested);
    // Must run after both definitions are added, since they were put in by hand and did not come
    // through decoding.
    Content().CosmeticsDefinition->HandleAfterJSONDecode();

    struct Case {
        const char* grant;
        std::vector<std::string> expectOwned;
        int expectEvents;
    };
    // The cases build on each other: the record is not reset between them, so each expected list
    // includes the grants before it. Their order must not be changed.
    const Case cases[] = {
        {"", {}, 0},
        {"witch_hat_1",
         {"character_nubbo:witch_hat_1", "character_grumo:witch_hat_1", "character_veska:witch_hat_1"},
         3},
        {"witch_hat_1",
         {"character_nubbo:witch_hat_1", "character_grumo:witch_hat_1", "character_veska:witch_hat_1"},
         0},
        // The bundle, then its links; links of links are not followed, owned keys are skipped.
        {"hat_bundle",
         {"character_nubbo:witch_hat_1", "character_grumo:witch_hat_1", "character_veska:witch_hat_1",
          "character_nubbo:hat_bundle", "character_grumo:hat_bundle", "character_veska:hat_bundle",
          "character_nubbo:effect_sparks", "character_grumo:effect_sparks", "character_veska:effect_sparks"},
         6},
        // Unknown to the content: granted, without links.
        {"hat_unknown",
         {"character_nubbo:witch_hat_1", "character_grumo:witch_hat_1", "character_veska:witch_hat_1",
          "character_nubbo:hat_bundle", "character_grumo:hat_bundle", "character_veska:hat_bundle",
          "character_nubbo:effect_sparks", "character_grumo:effect_sparks", "character_veska:effect_sparks",
          "character_nubbo:hat_unknown", "character_grumo:hat_unknown", "character_veska:hat_unknown"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grant);
        Clear();
        record->GiveCosmetic(c.grant);
        EXPECT_EQ(record->OwnedCosmetics(), c.expectOwned);
        // The bundle raises 6 events, not 9: three for the bundle and three for effect_sparks,
        // since witch_hat_1 is already owned by all three.
        EXPECT_EQ(Count(UserData::BINDING_COSMETIC_GIVEN), c.expectEvents);
        EXPECT_EQ(SaveQueued(), c.expectEvents > 0);
    }
    EXPECT_TRUE(record->IsCosmeticOwned(C::VESKA, "witch_hat_1"));
    EXPECT_TRUE(record->IsCosmeticOwned(C::VESKA, ""));
    EXPECT_FALSE(record->IsCosmeticOwned(C::VESKA, "effect_never"));
}

TEST_F(UserDataCharacterTest, EquippedCosmetics) {
    // Both keys begin with the character, but the slot key ends in the category and the ownership
    // key in the cosmetic's ID. Stored records use these texts, so their form must stay.
    EXPECT_EQ(UserData::GetCosmeticSlotKey(C::GRUMO, CosmeticCategory::EFFECT), "character_grumo:EFFECT");
    EXPECT_EQ(UserData::GetCosmeticOwnershipKey(C::GRUMO, "witch_hat_1"), "character_grumo:witch_hat_1");
    EXPECT_EQ(record->GetEquippedCosmetic(C::NUBBO, CosmeticCategory::HAT), std::nullopt);
    record->SetEquippedCosmetic(C::NUBBO, CosmeticCategory::HAT, "witch_hat_1");
    EXPECT_EQ(record->GetEquippedCosmetic(C::NUBBO, CosmeticCategory::HAT),
              std::optional<std::string>("witch_hat_1"));
    EXPECT_EQ(record->EquippedCosmetics().at("character_nubbo:HAT"), "witch_hat_1");
    Clear();
    record->SetEquippedCosmetic(C::NUBBO, CosmeticCategory::HAT, "");
    EXPECT_EQ(record->GetEquippedCosmetic(C::NUBBO, CosmeticCategory::HAT), std::nullopt);
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_COSMETIC), 1);
    EXPECT_TRUE(SaveQueued());

    record->GiveCosmetic("witch_hat_1");
    // The effect is equipped without being owned; the setter does not check.
    record->SetEquippedCosmetic(C::VESKA, CosmeticCategory::EFFECT, "effect_sparks");
    Clear();
    // Takes off what is equipped as well, so no slot keeps a cosmetic after its ownership is gone.
    // One slot was filled, and one event is raised.
    record->RevokeAllCosmetics();
    EXPECT_TRUE(record->OwnedCosmetics().empty());
    EXPECT_TRUE(record->EquippedCosmetics().empty());
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_COSMETIC), 1);
}

// Before the first rerun abilities count as unlocked: the lowest level is 1 and there are always 3
// slots. After a rerun the lowest level is 0, which means locked, and the slot count can be set,
// with 3 as its upper limit.
TEST_F(UserDataCharacterTest, AbilityLevelsAndSlotsByRerunLevel) {
    struct Case {
        int32_t prestige;
        int32_t setLevel;
        int32_t expectLevel;
        int32_t absentLevel;
        bool absentUnlocked;
        int32_t setSlots;
        int32_t expectSlots;
    };
    // AbilityMaxLevel is 10.
    const Case cases[] = {
        {0, 0, 1, 1, true, 1, 3},  {0, 12, 10, 1, true, 0, 3}, {1, 0, 0, 0, false, 1, 1},
        {2, 3, 3, 0, false, 1, 1}, {2, -4, 0, 0, false, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prestige) + " / " + std::to_string(c.setLevel));
        // A new record is needed because prestige and slots would carry over. The fixture's
        // listener was attached to the old one, so it is attached again here.
        record = std::make_shared<UserData>();
        record->Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { events.push_back(args.PropertyName); });
        record->SetPrestige(c.prestige);
        // Read for its side effect, the result is not used. Doing it before Clear keeps that
        // change out of the events counted below.
        record->UnlockedAbilitySlotCount();  // past the one-time forcing
        // Removes the entry, so that the next two checks see the value supplied for an absent
        // ability.
        record->LockAbility(AbilityType::HEAL);
        EXPECT_EQ(record->GetAbilityLevel(AbilityType::HEAL), c.absentLevel);
        EXPECT_EQ(record->IsAbilityUnlocked(AbilityType::HEAL), c.absentUnlocked);
        Clear();
        record->SetAbilityLevel(AbilityType::MAGNET, c.setLevel);
        EXPECT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), c.expectLevel);
        EXPECT_EQ(Count(UserData::BINDING_ABILITY_LEVEL), 1);
        EXPECT_TRUE(SaveQueued());
        record->SetUnlockedAbilitySlotCount(c.setSlots);
        EXPECT_EQ(record->UnlockedAbilitySlotCount(), c.expectSlots);
        // The count starts at 3, so an event is due only when it ends at something else.
        EXPECT_EQ(Count(UserData::BINDING_ABILITY_SLOT), c.expectSlots != 3 ? 1 : 0);
    }
    // Setting the same level still raises and saves.
    Clear();
    // The record left by the last case has prestige 2 and MAGNET at 0, so the increment below
    // gives 1.
    record->SetAbilityLevel(AbilityType::MAGNET, record->GetAbilityLevel(AbilityType::MAGNET));
    EXPECT_EQ(Count(UserData::BINDING_ABILITY_LEVEL), 1);
    EXPECT_TRUE(SaveQueued());
    record->IncrementAbilityLevel(AbilityType::MAGNET);
    EXPECT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), 1);

    Clear();
    // HEAL has no entry here and is locked after a rerun, so unlocking grants level 1. The second
    // call finds it unlocked and raises nothing, so the count stays at 1.
    record->UnlockAbility(AbilityType::HEAL);
    EXPECT_EQ(record->GetAbilityLevel(AbilityType::HEAL), 1);
    EXPECT_EQ(Count(UserData::BINDING_ABILITY_UNLOCKED), 1);
    record->UnlockAbility(AbilityType::HEAL);
    EXPECT_EQ(Count(UserData::BINDING_ABILITY_UNLOCKED), 1);
}

// After a rerun a stored level of 0 is locked; unlocking (a purchase) must then grant level 1.
TEST_F(UserDataCharacterTest, UnlockAbilityGrantsLevelOneUnlessAlreadyAbove) {
    struct Case {
        int32_t stored;  // -1: no entry
        int32_t expectLevel;
        bool raised;
    };
    // Only the first two cases change anything. Level 4 must stay: unlocking an ability again may
    // not throw levels away.
    for (const Case& c : {Case{-1, 1, true}, Case{0, 1, true}, Case{1, 1, false}, Case{4, 4, false}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        record->SetPrestige(1);
        // The record is shared by all cases, so the entry of the previous one is removed first.
        // The prestige of 1 is what lets a level of 0 be stored at all.
        record->LockAbility(AbilityType::BOMB);
        if (c.stored >= 0) record->SetAbilityLevel(AbilityType::BOMB, c.stored);
        Clear();
        record->UnlockAbility(AbilityType::BOMB);
        EXPECT_TRUE(record->IsAbilityUnlocked(AbilityType::BOMB));
        EXPECT_EQ(record->GetAbilityLevel(AbilityType::BOMB), c.expectLevel);
        EXPECT_EQ(Count(UserData::BINDING_ABILITY_UNLOCKED), c.raised ? 1 : 0);
        EXPECT_EQ(SaveQueued(), c.raised);
    }
}

// A repeated ability keeps its first place and later copies are dropped. Setting the loadout
// neither saves nor raises an event, so a caller cannot count on it being written at once.
TEST_F(UserDataCharacterTest, LoadoutKeepsFirstOccurrences) {
    const AbilityType asked[] = {AbilityType::MAGNET, AbilityType::BOMB, AbilityType::MAGNET,
                                 AbilityType::HEAL};
    record->SetAbilityLoadout(asked);
    const std::vector<AbilityType> expected = {AbilityType::MAGNET, AbilityType::BOMB, AbilityType::HEAL};
    // The two iterators come from separate calls, which works only while the getter gives access
    // to the record's own list and not a fresh copy each time.
    EXPECT_EQ(
        std::vector<AbilityType>(record->GetAbilityLoadout().begin(), record->GetAbilityLoadout().end()),
        expected);
    EXPECT_FALSE(SaveQueued());
    EXPECT_TRUE(events.empty());
}

TEST_F(UserDataCharacterTest, OfferListsAndFlags) {
    // An offer without an ID is ignored, so it cannot leave an unseen mark that nothing could
    // remove.
    record->AddUnseenIAPOffer(std::nullopt);
    record->AddUnseenIAPOffer("");
    EXPECT_FALSE(record->HasUnseenIAPOffers());
    EXPECT_FALSE(SaveQueued());
    record->AddUnseenIAPOffer("a");
    record->AddUnseenIAPOffer("a");
    record->AddUnseenIAPOffer("b");
    EXPECT_EQ(record->GetUnseenIAPOffers(), (std::vector<std::string>{"a", "b"}));
    Clear();
    // Removing an unknown offer leaves the list as it is and queues no save.
    record->RemoveUnseenIAPOffer("zzz");
    EXPECT_FALSE(SaveQueued());
    record->RemoveUnseenIAPOffer("a");
    EXPECT_TRUE(SaveQueued());
    EXPECT_EQ(record->GetUnseenIAPOffers(), std::vector<std::string>{"b"});

    record->AddUnseenMerchOffer("m");
    EXPECT_TRUE(record->HasUnseenMerchOffers());
    record->RemoveUnseenMerchOffer("m");
    EXPECT_FALSE(record->HasUnseenMerchOffers());
    record->UnlockMerchOffer("m");
    EXPECT_TRUE(record->HasUnlockedMerchOffer("m"));
    record->LockMerchOffer("m");
    EXPECT_FALSE(record->HasUnlockedMerchOffer("m"));
    record->UnlockIAPOffer("i");
    // Clearing the copy must not touch the record's own list.
    auto copy = record->GetUnlockedIAPOffers();
    copy.clear();
    EXPECT_TRUE(record->HasUnlockedIAPOffer("i"));
    record->LockIAPOffer("i");
    EXPECT_FALSE(record->HasUnlockedIAPOffer("i"));
    record->MarkOneTimeIAPPurchased("once");
    EXPECT_TRUE(record->HasPurchasedOneTimeIAP("once"));
    // A missing ID counts as not purchased, even while other purchases are stored.
    EXPECT_FALSE(record->HasPurchasedOneTimeIAP(std::nullopt));
    record->ResetOneTimeIAPPurchases();
    EXPECT_TRUE(record->GetPurchasedOneTimeIAPs().empty());

    // Always saved, even when unchanged.
    for (auto op : {&UserData::AddUnseenLoginUpsell, &UserData::RemoveUnseenLoginUpsell,
                    &UserData::RemoveUnseenLoginUpsell, &UserData::EnablePreGameBoost,
                    &UserData::ConsumePreGameBoost, &UserData::ConsumePreGameBoost}) {
        // Without this the save queued by the previous call would make the check pass.
        Clear();
        ((*record).*op)();
        EXPECT_TRUE(SaveQueued());
    }
    record->AddUnseenLoginUpsell();
    record->EnablePreGameBoost();
    EXPECT_TRUE(record->HasUnseenLoginUpsell());
    EXPECT_TRUE(record->HasPreGameBoost());

    // Flags and counters save only on a change.
    Clear();
    // These are the values of a fresh record, so none of the three calls may queue a save.
    record->SetHasSeenOskelFennPrompt(false);
    record->SetDividendsStep(0);
    record->SetLastSeenChangelogVersion("");
    EXPECT_FALSE(SaveQueued());
    record->SetMasteryStep(2);
    EXPECT_TRUE(SaveQueued());
    EXPECT_TRUE(events.empty());
}

TEST_F(UserDataCharacterTest, AccountStampsAndConsent) {
    // All of these repeat the fresh values, with no account and consent not answered, so nothing
    // is saved.
    record->SetEngineUserId(std::nullopt);
    record->SetIsUpgradedAccount(false);
    record->SetHiddenEmail(std::nullopt);
    record->SetGDPRPrivacyConsentStatus(GDPRConsentState::NOT_ANSWERED);
    record->SetGDPRConsentStatus(GDPRConsentState::NOT_ANSWERED);
    EXPECT_FALSE(SaveQueued());
    // A change of consent is saved and also passed on at once to the platform's consent service,
    // where one answer sets both ads and analytics.
    record->SetGDPRConsentStatus(GDPRConsentState::AGREED);
    EXPECT_TRUE(SaveQueued());
    const auto consent = platform::services::consent().current();
    EXPECT_EQ(consent.ads, platform::services::ConsentIntent::Granted);
    EXPECT_EQ(consent.analytics, platform::services::ConsentIntent::Granted);
    // A later refusal must replace the earlier grant in the service too, not just in the record.
    record->SetGDPRConsentStatus(GDPRConsentState::DENIED);
    EXPECT_EQ(platform::services::consent().current().ads, platform::services::ConsentIntent::Denied);
}

}  // namespace
}  // namespace kvo::zeph::test
