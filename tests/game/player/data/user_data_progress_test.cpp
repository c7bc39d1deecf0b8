/*
 * Runs a UserData record through its stages, episode unlocks, goals and reruns, and checks the
 * state, change events and save requests that follow. The number of reruns, stored as Prestige,
 * decides which stage is the final act, so it must be set before goals are won. Tests that look
 * for a save request call Clear first, which swaps in a new save manager and forgets earlier
 * events. The rerun tests also install the record and an offers manager in the application,
 * because DoPrestige ends in a restart request counted there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"
#include "ui/store/special_offers_manager.hpp"

namespace kvo::zeph::test {
namespace {

using S = EpisodeStageType;
using UserDataProgressTest = UserDataTest;

constexpr EpisodeType ALL_EPISODES[] = {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD,
                                        EpisodeType::LIBRARY};

// Each rerun adds one numbered stage before the nightmare, so the list holds five stages plus the
// rerun count plus one. At rerun 2 that is 5 + 2 + 1 = 8 entries, with STAGE_7 second to last.
TEST_F(UserDataProgressTest, StageOrderByRerunLevel) {
    struct Case {
        int32_t prestige;
        S finalAct;
        size_t stageCount;
    };
    const Case cases[] = {{0, S::STAGE_5, 6}, {1, S::STAGE_6, 7}, {2, S::STAGE_7, 8}, {5, S::STAGE_10, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prestige);
        record->SetPrestige(c.prestige);
        EXPECT_EQ(record->GetFinalAct(), c.finalAct);
        EXPECT_EQ(record->GetEpisodeStageCount(), int32_t(c.stageCount));
        const auto stages = record->GetEpisodeStages();
        // This has to stop the test on a wrong size, since front, back and size() - 2 below are
        // undefined on a list that is too short.
        ASSERT_EQ(stages.size(), c.stageCount);
        EXPECT_EQ(stages.front(), S::STAGE_1);
        EXPECT_EQ(stages[stages.size() - 2], c.finalAct);
        EXPECT_EQ(stages.back(), S::NIGHTMARE);
        EXPECT_EQ(record->GetNextStage(c.finalAct), S::NIGHTMARE);
    }
    record->SetPrestige(2);
    const std::vector<S> rerun2 = {S::STAGE_1, S::STAGE_2, S::STAGE_3, S::STAGE_4,
                                   S::STAGE_5, S::STAGE_6, S::STAGE_7, S::NIGHTMARE};
    EXPECT_EQ(record->GetEpisodeStages(), rerun2);
    struct Next {
        S from;
        S to;
    };
    // Both nightmare values lead back to themselves, so code that walks GetNextStage has to stop
    // there rather than wait for an end value.
    for (const Next n : {Next{S::STAGE_1, S::STAGE_2}, Next{S::STAGE_5, S::STAGE_6},
                         Next{S::STAGE_6, S::STAGE_7}, Next{S::STAGE_7, S::NIGHTMARE},
                         Next{S::NIGHTMARE, S::NIGHTMARE}, Next{S::NIGHTMARE_RERUN2, S::NIGHTMARE_RERUN2}})
        EXPECT_EQ(record->GetNextStage(n.from), n.to) << int(n.from);
    // Clamped to 0..5.
    record->SetPrestige(9);
    EXPECT_EQ(record->Prestige(), 5);
    record->SetPrestige(-1);
    EXPECT_EQ(record->Prestige(), 0);
}

TEST_F(UserDataProgressTest, StageTitles) {
    app().m_LocaleManager->SetCopy("CP_STAGE_FINAL", "Final act");
    app().m_LocaleManager->SetCopy("CP_STAGE_2", "Stage two");
    app().m_LocaleManager->SetCopy("CP_STAGE_5", "Stage five");
    EXPECT_EQ(record->GetEpisodeStageTitle(S::STAGE_2), "Stage two");
    // The current final act takes its title from CP_STAGE_FINAL instead of its own key. One rerun
    // later STAGE_6 is the final act, and STAGE_5 falls back to CP_STAGE_5.
    EXPECT_EQ(record->GetEpisodeStageTitle(S::STAGE_5), "Final act");
    record->SetPrestige(1);
    EXPECT_EQ(record->GetEpisodeStageTitle(S::STAGE_5), "Stage five");
}

TEST_F(UserDataProgressTest, EpisodesAndGoals) {
    EXPECT_TRUE(record->IsEpisodeUnlocked(EpisodeType::PIRATE));
    EXPECT_FALSE(record->IsEpisodeUnlocked(EpisodeType::CITY));
    record->UnlockEpisode(EpisodeType::PIRATE);
    // PIRATE is open without being in the stored list, so unlocking it adds no entry and asks for
    // no save.
    EXPECT_TRUE(record->UnlockedEpisodes().empty());
    EXPECT_FALSE(SaveQueued());
    record->UnlockEpisode(EpisodeType::CITY);
    // The repeated unlock must not add a second "episode_2" entry.
    record->UnlockEpisode(EpisodeType::CITY);
    EXPECT_EQ(record->UnlockedEpisodes(), std::vector<std::string>{"episode_2"});
    EXPECT_TRUE(SaveQueued());
    Clear();
    // LIBRARY was not unlocked, so locking it changes nothing and must not queue a save.
    record->LockEpisode(EpisodeType::LIBRARY);
    EXPECT_FALSE(SaveQueued());
    record->LockEpisode(EpisodeType::CITY);
    EXPECT_FALSE(record->IsEpisodeUnlocked(EpisodeType::CITY));
    EXPECT_TRUE(SaveQueued());

    EXPECT_EQ(record->GetUnlockedStageForEpisode(EpisodeType::CITY), S::STAGE_1);
    EXPECT_FALSE(record->HasUserBeatenAnyLevel());
    EXPECT_FALSE(record->HasCompletedGoalForEpisodeStage(EpisodeType::CITY, S::STAGE_1, EpisodeGoal::WIN));
    Clear();
    record->SetGoalCompleteForEpisodeStage(EpisodeType::CITY, S::STAGE_1, EpisodeGoal::WIN);
    EXPECT_TRUE(SaveQueued());
    EXPECT_TRUE(record->HasUserBeatenAnyLevel());
    // The open stage follows from the WIN goals: winning STAGE_1 opens STAGE_2, and winning up to
    // STAGE_5 opens the nightmare.
    EXPECT_EQ(record->GetUnlockedStageForEpisode(EpisodeType::CITY), S::STAGE_2);
    for (S stage : {S::STAGE_2, S::STAGE_3, S::STAGE_4, S::STAGE_5})
        record->SetGoalCompleteForEpisodeStage(EpisodeType::CITY, stage, EpisodeGoal::WIN);
    EXPECT_TRUE(record->IsNightmareUnlocked(EpisodeType::CITY));
    EXPECT_EQ(record->GetUnlockedStageForEpisode(EpisodeType::CITY), S::NIGHTMARE);
    // With one rerun the final act moves to STAGE_6, which has no win yet. The same goals that
    // opened the nightmare therefore no longer do.
    record->SetPrestige(1);
    EXPECT_FALSE(record->IsNightmareUnlocked(EpisodeType::CITY));
    EXPECT_EQ(record->GetUnlockedStageForEpisode(EpisodeType::CITY), S::STAGE_6);
    record->SetPrestige(0);

    Clear();
    // Resetting only STAGE_1 drops the open stage from NIGHTMARE back to STAGE_1, and no level
    // counts as beaten any more, although STAGE_2 to STAGE_5 were won earlier.
    record->ResetGoalsForEpisodeStage(EpisodeType::CITY, S::STAGE_1);
    EXPECT_TRUE(SaveQueued());
    EXPECT_FALSE(record->HasUserBeatenAnyLevel());
    EXPECT_EQ(record->GetUnlockedStageForEpisode(EpisodeType::CITY), S::STAGE_1);
    // Resetting an episode that had no goals still leaves an entry for it in the map.
    record->ResetGoalsForEpisodeStage(EpisodeType::JUNKYARD, S::STAGE_1);
    EXPECT_TRUE(record->EpisodeGoalMap().contains("episode_3"));

    Clear();
    record->SetNightmareRevealEpisode(EpisodeType::PIRATE);
    EXPECT_FALSE(SaveQueued());
    record->SetNightmareRevealEpisode(EpisodeType::JUNKYARD);
    EXPECT_TRUE(SaveQueued());
}

// Makes the record the application's user data and gives the application an offers manager, both
// of which have to be in place before DoPrestige runs.
class UserDataPrestigeTest : public UserDataTest {
protected:
    void SetUp() override {
        // The base set-up creates the record that the next line hands to the application.
        UserDataTest::SetUp();
        app().SetUserData(record);
        offers = std::make_shared<SpecialOffersManager>();
        app().SpecialOffersManager = offers;
    }
    void TearDown() override {
        app().SpecialOffersManager = nullptr;
        UserDataTest::TearDown();
    }
    // Reads the final act from the record, so call it after SetPrestige: at rerun 0 it wins
    // STAGE_5 in each of the four episodes, at rerun 4 it would win STAGE_9.
    void WinAllFinalActs() {
        for (EpisodeType episode : ALL_EPISODES)
            record->SetGoalCompleteForEpisodeStage(episode, record->GetFinalAct(), EpisodeGoal::WIN);
    }
    std::shared_ptr<SpecialOffersManager> offers;
};

TEST_F(UserDataPrestigeTest, WhenARerunIsAllowed) {
    struct Case {
        int32_t prestige;
        bool wonAll;
        bool ignore;
        bool expectRerun;
    };
    // The ignore flag waives the wins but not the limit of five. Row three has no wins, so
    // CanPrestige is false, yet DoPrestige(true) moves 0 to 1; the last row stays at 5 despite
    // both wins and flag.
    const Case cases[] = {{0, false, false, false}, {0, true, false, true},  {0, false, true, true},
                          {4, false, true, true},   {5, true, false, false}, {5, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.prestige) + (c.wonAll ? " won" : "") + (c.ignore ? " ignore" : ""));
        // Each row needs a new record, or cosmetics and goals from the row before would decide the
        // result. The event recorder stays attached to the record from SetUp.
        record = std::make_shared<UserData>();
        app().SetUserData(record);
        record->SetPrestige(c.prestige);
        if (c.wonAll) WinAllFinalActs();
        EXPECT_EQ(record->CanPrestige(), c.wonAll && c.prestige < 5);
        // The restart count keeps growing over the rows, so a refused rerun is compared with the
        // count taken just before it.
        const int restarts = app().RestartRequests();
        record->DoPrestige(c.ignore);
        EXPECT_EQ(record->Prestige(), c.expectRerun ? c.prestige + 1 : c.prestige);
        if (c.expectRerun) {
            EXPECT_TRUE(
                record->IsCosmeticOwned(CharacterType::NUBBO, "filmstrip_" + std::to_string(c.prestige + 1)));
        } else {
            EXPECT_TRUE(record->OwnedCosmetics().empty());
            EXPECT_EQ(app().RestartRequests(), restarts);
        }
    }
}

TEST_F(UserDataPrestigeTest, RerunStepsClearProgressAndKeepTheRest) {
    record->SetVuzezEdir(0);
    record->GiveVuzezEdir(500, VuzezEdirEarnType::GOALS);
    record->GiveInk(70, InkEarnType::IAP);
    // Leaves 70 - 20 = 50 Ink, the balance that has to survive the rerun.
    record->SpendInk(20, InkSpendType::COSMETICS, "witch_hat_1", false);
    record->UnlockCharacter(CharacterType::GRUMO);
    record->SetActiveCharacter(CharacterType::GRUMO);
    record->SetCharacterXP(CharacterType::GRUMO, 120);
    record->UnlockEpisode(EpisodeType::CITY);
    record->SetAbilityLevel(AbilityType::MAGNET, 4);
    record->GiveCharacterSkin("nubbo_episode_2");
    record->GiveCosmetic("witch_hat_1");
    // One rerun bundle is unlocked beforehand and an unrelated offer is waiting, so the check
    // below can tell a repeated offer from a lost or duplicated one.
    record->UnlockIAPOffer("zph_bundle_prestige_starter");
    record->AddUnseenIAPOffer("offer_other");
    record->SetHasSeenTutorialPrompt(true);
    WinAllFinalActs();
    record->UpdateTotalProgressionHash(false);
    const int64_t hashBefore = record->TotalProgressionHash;
    const int restarts = app().RestartRequests();
    SaveManager::INITIAL_SERVER_PULL = true;

    // Without this the events of the preparation above would be counted as events of the rerun.
    Clear();
    record->DoPrestige(false);

    // Cleared.
    EXPECT_TRUE(record->UnlockedCharacters().empty());
    EXPECT_TRUE(record->CharacterXPData().empty());
    EXPECT_TRUE(record->UnlockedEpisodes().empty());
    EXPECT_TRUE(record->EpisodeGoalMap().empty());
    EXPECT_TRUE(record->AbilityLevels().empty());
    EXPECT_EQ(record->UnlockedAbilitySlotCount(), 0);
    EXPECT_TRUE(record->GetAbilityLoadout().empty());
    EXPECT_EQ(record->VuzezEdir(), 0);
    EXPECT_EQ(record->ActiveCharacter(), CharacterType::NUBBO);
    EXPECT_EQ(record->Stats->GetVuzezEdirEarned(), 0);
    EXPECT_EQ(record->Prestige(), 1);
    // No events for the direct stores; the grant raises its own.
    EXPECT_EQ(Count(UserData::BINDING_VUZEZ_EDIR), 0);
    EXPECT_EQ(Count(UserData::BINDING_ACTIVE_CHARACTER), 0);
    // One event for each character's filmstrip_1; the cleared balance and the change from GRUMO to
    // NUBBO raise none.
    EXPECT_EQ(Count(UserData::BINDING_COSMETIC_GIVEN), 3);
    // Kept.
    EXPECT_EQ(record->Ink(), 50);
    EXPECT_EQ(record->Stats->GetInkSpent(InkSpendType::COSMETICS), 20);
    EXPECT_TRUE(record->IsCharacterSkinOwned("nubbo_episode_2"));
    EXPECT_TRUE(record->IsCosmeticOwned(CharacterType::VESKA, "witch_hat_1"));
    EXPECT_TRUE(record->HasSeenTutorialPrompt());
    for (CharacterType character : {CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA})
        EXPECT_TRUE(record->IsCosmeticOwned(character, "filmstrip_1"));
    // The rerun bundles were locked and offered again.
    EXPECT_TRUE(record->HasUnlockedIAPOffer("zph_bundle_prestige_starter"));
    EXPECT_TRUE(record->HasUnlockedIAPOffer("zph_bundle_prestige_boost"));
    EXPECT_EQ(record->GetUnseenIAPOffers(),
              (std::vector<std::string>{"offer_other", "zph_bundle_prestige_starter",
                                        "zph_bundle_prestige_boost"}));
    // The hash was recomputed from the new state.
    EXPECT_NE(record->TotalProgressionHash, hashBefore);
    // The stats part is read after the rerun, when the 500 Vuzez Edir earned no longer count in
    // it.
    int64_t expected = record->Stats->GetTotalProgressionHash() + 0 + 10000 + 1 + 6;
    EXPECT_EQ(record->TotalProgressionHash, expected);
    // The forced save and sync ends in a restart.
    EXPECT_TRUE(
        stepUntil([&] { return app().RestartRequests() > restarts; }, 120, "restart after the rerun"));
    // At rerun 1 the closed slots stay closed and abilities are locked.
    EXPECT_FALSE(record->IsAbilityUnlocked(AbilityType::MAGNET));
    EXPECT_EQ(record->GetAbilityLevel(AbilityType::MAGNET), 0);
}

TEST_F(UserDataPrestigeTest, RerunOfANeverForcedRecordKeepsSlotsClosed) {
    // The decoded record starts with three open slots at rerun 4. The rerun must bring it to the
    // limit of 5 and close the slots again.
    auto decoded = UserData::FromJSON(R"({"Prestige":4,"UnlockedAbilitySlotCount":3})", false);
    ASSERT_TRUE(decoded);
    app().SetUserData(decoded);
    decoded->DoPrestige(true);
    EXPECT_EQ(decoded->Prestige(), 5);
    EXPECT_TRUE(decoded->IsCosmeticOwned(CharacterType::GRUMO, "filmstrip_5"));
    EXPECT_EQ(decoded->UnlockedAbilitySlotCount(), 0);
}

TEST_F(UserDataPrestigeTest, ProgressionHashNeverFallsOnSaves) {
    record->GiveCharacterSkin("a");
    record->GiveCharacterSkin("b");
    record->UpdateTotalProgressionHash(false);
    const int64_t high = record->TotalProgressionHash;
    // The 2 stands for the two skins, as the drop by 2 at the end shows.
    EXPECT_EQ(high, record->Stats->GetTotalProgressionHash() + 3 + 2 + 6);
    record->RevokeAllCharacterSkins();
    // With false a lower result does not replace the stored hash, so losing the skins leaves it
    // unchanged.
    record->UpdateTotalProgressionHash(false);
    EXPECT_EQ(record->TotalProgressionHash, high);
    // With true the recomputed value is stored even though it is lower.
    record->UpdateTotalProgressionHash(true);
    EXPECT_EQ(record->TotalProgressionHash, high - 2);
}

}  // namespace
}  // namespace kvo::zeph::test
