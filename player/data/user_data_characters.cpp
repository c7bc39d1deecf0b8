// Characters, experience, character and weapon skins, cosmetics, abilities, offers and flags.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "player/data/detail/user_data_services.hpp"
#include "player/data/user_data.hpp"

#include "player/data/detail/saturating_add.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/weapon_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"

namespace kvo::zeph {

namespace {

using platform::codec::json::enumName;

// Exact, case-sensitive match by linear scan. The lists are plain vectors that keep the order of
// adding, so code that adds an ID has to check here first to avoid duplicates.
bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Removes the first match only, which is enough because the adding methods refuse duplicates. The
// result tells the caller whether anything changed, so that an idle call queues no save.
bool Erase(std::vector<std::string>& list, const std::string& id) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The codec's name of the enum value is the key of the stored level, so a changed name would cut
// players off from the levels saved under the old one. A value without a name maps to the empty
// key.
std::string AbilityID(AbilityType abilityType) {
    return std::string(enumName(abilityType).value_or(""));
}

// Turns a missing skin definition into an exception that names the calling method, so callers get
// a reference and need no null check.
const SkinDataDefinition& RequireSkinData(const char* caller) {
    const GameDefinition& content = detail::RequireUserDataContent(caller);
    if (!content.SkinDataDefinition)
        throw std::logic_error(std::string("[UserData] - ") + caller + ": no SkinDataDefinition loaded");
    return *content.SkinDataDefinition;
}

}  // namespace

// --- Characters and experience ---------------------------------------------------------------

void UserData::SetActiveCharacter(CharacterType value) {
    // Choosing the current character again must not notify observers or cause a save.
    if (value == m_ActiveCharacter) return;
    m_ActiveCharacter = value;
    Raise(BINDING_ACTIVE_CHARACTER);
    QueueForSave();
}

bool UserData::IsCharacterUnlocked(CharacterType character) const {
    // The first character is open to everyone without a list entry. UnlockCharacter keeps it out
    // of the list, and LockCharacter cannot take it away, because this test comes before the
    // lookup.
    if (character == CharacterConstants::FIRST_CHARACTER) return true;
    return Contains(m_UnlockedCharacters, CharacterConstants::GetIDForType(character));
}

void UserData::UnlockCharacter(CharacterType character) {
    if (character == CharacterConstants::FIRST_CHARACTER) return;
    const std::string id = CharacterConstants::GetIDForType(character);
    if (Contains(m_UnlockedCharacters, id)) return;
    m_UnlockedCharacters.push_back(id);
    QueueForSave();
}

void UserData::LockCharacter(CharacterType character) {
    // Locking a character that is not in the list changes nothing and queues no save.
    if (Erase(m_UnlockedCharacters, CharacterConstants::GetIDForType(character))) QueueForSave();
}

std::shared_ptr<XPData> UserData::FindXPData(CharacterType character) const {
    // Uses find and not [], so reading a character's level or experience never leaves an empty
    // entry behind.
    const auto* found = m_CharacterXPData.find(CharacterConstants::GetIDForType(character));
    return found ? *found : nullptr;
}

int32_t UserData::GetCharacterLevel(CharacterType character) const {
    const auto xp = FindXPData(character);
    return xp ? xp->Level : CharacterConstants::DEFAULT_LEVEL;
}

int32_t UserData::GetCharacterXP(CharacterType character) const {
    const auto xp = FindXPData(character);
    return xp ? xp->XP() : 0;
}

void UserData::SetCharacterXP(CharacterType character, int32_t xp) {
    // A reference to the slot inside the map, so filling it on the next line stores the new XPData
    // in the record.
    auto& slot = m_CharacterXPData[CharacterConstants::GetIDForType(character)];
    if (!slot) slot = std::make_shared<XPData>();
    slot->SetXP(xp);
    Raise(BINDING_CHARACTER_LEVEL);
    QueueForSave();
}

void UserData::AddCharacterXP(CharacterType character, int32_t xp) {
    // A plain sum could pass the int32 limit of 2,147,483,647, for instance 2,147,483,000 + 1,000,
    // and signed overflow is undefined in C++; the helper does the addition instead.
    SetCharacterXP(character, detail::SaturatingAdd(GetCharacterXP(character), xp, "AddCharacterXP"));
}

void UserData::SetCharacterLevel(CharacterType character, int32_t level) {
    const GameDefinition& content = detail::RequireUserDataContent("SetCharacterLevel");
    if (!content.XPDefinition)
        throw std::logic_error("[UserData] - SetCharacterLevel: no XPDefinition loaded");
    // A level outside 1 to CharacterMaxLevel is ignored without an error, so nothing is stored or
    // raised. SkipCharacterLevel relies on this at the top.
    if (level <= 0 || level > content.XPDefinition->CharacterMaxLevel) return;
    // A level is set by storing the total experience it needs, so progress beyond that threshold
    // is dropped, and a lower level than the current one is possible too.
    SetCharacterXP(character, content.XPDefinition->GetTotalXPForLevel(level));
}

void UserData::SkipCharacterLevel(CharacterType character) {
    // From level 4 this asks for level 5 and its total experience. At the maximum level the
    // request is one too high and SetCharacterLevel ignores it.
    SetCharacterLevel(character, GetCharacterLevel(character) + 1);
}

// --- Character skins -------------------------------------------------------------------------

std::shared_ptr<UserSkinDataVO> UserData::GetSkinDataForCharacter(CharacterType character) {
    // Creates the entry on first use, so callers never get null. The creation alone queues no
    // save; a later change does.
    auto& slot = m_SkinDataMap[CharacterConstants::GetIDForType(character)];
    if (!slot) slot = std::make_shared<UserSkinDataVO>();
    return slot;
}

std::string UserData::GetActiveCharacterSkin(CharacterType character) {
    const std::string skinID = GetSkinDataForCharacter(character)->CharacterSkinID.value_or("");
    if (skinID.empty()) return "";
    // Without content nothing can be checked, and the choice is kept.
    const auto content = detail::UserDataContent();
    // A skin that the loaded content does not know is treated as gone, so the choice is cleared
    // once here and screens are not asked to show it.
    if (!content || content->SkinExists(skinID)) return skinID;
    ResetActiveCharacterSkin(character);
    return "";
}

void UserData::SetActiveCharacterSkin(CharacterType character, const std::string& skinID) {
    auto skins = GetSkinDataForCharacter(character);
    // An empty ID becomes an absent value, so "no skin" has a single stored form.
    skins->CharacterSkinID = skinID.empty() ? std::nullopt : OptString(skinID);
    Raise(BINDING_ACTIVE_CHARACTER_SKIN);
    QueueForSave();
}

bool UserData::IsCharacterSkinOwned(const std::string& skinID) const {
    // The empty ID stands for wearing no special skin, which everyone may do.
    return skinID.empty() || Contains(m_OwnedCharacterSkins, skinID);
}

void UserData::GiveCharacterSkin(const std::string& skinID) {
    // Refusing the empty ID keeps the list to real skins; it counts as owned anyway.
    if (skinID.empty() || Contains(m_OwnedCharacterSkins, skinID)) return;
    m_OwnedCharacterSkins.push_back(skinID);
    Raise(BINDING_CHARACTER_SKIN_GIVEN);
    QueueForSave();
}

void UserData::RevokeCharacterSkin(const std::string& skinID) {
    if (!skinID.empty() && Erase(m_OwnedCharacterSkins, skinID)) QueueForSave();
}

void UserData::RevokeAllCharacterSkins() {
    // Saves even if the list was already empty, unlike the removal of a single skin.
    m_OwnedCharacterSkins.clear();
    QueueForSave();
}

bool UserData::IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID) {
    return Contains(GetSkinDataForCharacter(character)->AvailableEpisodeSkins, skinID);
}

void UserData::MakeEpisodeSkinAvailable(CharacterType character, const std::string& skinID) {
    // The temporary shared pointer ends with this statement, but the map holds the same object, so
    // the reference stays valid for the lines below.
    auto& available = GetSkinDataForCharacter(character)->AvailableEpisodeSkins;
    if (Contains(available, skinID)) return;
    available.push_back(skinID);
    QueueForSave();
}

void UserData::ResetAvailableEpisodeSkins(CharacterType character) {
    GetSkinDataForCharacter(character)->AvailableEpisodeSkins.clear();
    QueueForSave();
}

// --- Weapon skins ----------------------------------------------------------------------------

std::string UserData::GetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize) {
    const auto skins = GetSkinDataForCharacter(character);
    // A stored choice is returned as it is, without a check against the content. The definition is
    // needed only when nothing is stored, so a missing one throws just in that case.
    if (const std::string* stored = skins->WeaponSkins.find(WeaponConstants::GetIDForSize(weaponSize)))
        return *stored;
    return SkinDataDefinitionExtensions::GetDefaultWeaponSkinID(RequireSkinData("GetActiveWeaponSkin"),
                                                                weaponSize);
}

void UserData::SetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize,
                                   const std::string& skinID) {
    GetSkinDataForCharacter(character)->WeaponSkins.set(WeaponConstants::GetIDForSize(weaponSize), skinID);
    Raise(BINDING_ACTIVE_WEAPON_SKIN);
    QueueForSave();
}

void UserData::ResetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize) {
    // Stores the default ID as an explicit choice and does not remove the entry. If the content's
    // default changes later, this character keeps the ID written here.
    SetActiveWeaponSkin(character, weaponSize,
                        SkinDataDefinitionExtensions::GetDefaultWeaponSkinID(
                            RequireSkinData("ResetActiveWeaponSkin"), weaponSize));
}

bool UserData::IsWeaponSkinOwned(const std::string& skinID) const {
    const auto content = detail::UserDataContent();
    // The default weapons belong to every player, so they are looked up in the content and need no
    // grant. Without loaded content only the stored list decides.
    if (content && content->SkinDataDefinition && content->SkinDataDefinition->DefaultWeaponSet) {
        for (const auto& [size, weaponID] : content->SkinDataDefinition->DefaultWeaponSet->SizeMap)
            if (weaponID == skinID) return true;
    }
    return Contains(m_OwnedWeaponSkins, skinID);
}

void UserData::GiveWeaponSkin(const std::string& skinID) {
    if (Contains(m_OwnedWeaponSkins, skinID)) return;
    m_OwnedWeaponSkins.push_back(skinID);
    Raise(BINDING_WEAPON_SKIN_GIVEN);
    QueueForSave();
}

void UserData::RevokeAllWeaponSkins() {
    m_OwnedWeaponSkins.clear();
    QueueForSave();
}

bool UserData::IsWeaponSkinAvailable(const std::string& skinID) const {
    return Contains(m_AvailableWeaponSkins, skinID);
}

void UserData::MakeWeaponSkinAvailable(const std::string& skinID) {
    // A skin that is already available queues no save, so this may be called repeatedly.
    if (Contains(m_AvailableWeaponSkins, skinID)) return;
    m_AvailableWeaponSkins.push_back(skinID);
    QueueForSave();
}

void UserData::ResetAvailableWeaponSkins() {
    m_AvailableWeaponSkins.clear();
    QueueForSave();
}

// --- Cosmetics -------------------------------------------------------------------------------

std::string UserData::GetCosmeticOwnershipKey(CharacterType character, const std::string& cosmeticID) {
    // The character's ID, a colon and the cosmetic's ID: "a" and "hat" give "a:hat". Saved
    // ownership depends on this form, so changing it would orphan existing entries.
    return CharacterConstants::GetIDForType(character) + ":" + cosmeticID;
}

std::string UserData::GetCosmeticSlotKey(CharacterType character, CosmeticCategory category) {
    // Same shape as the ownership key, but used in a different collection, so the two kinds cannot
    // clash. A category without a name leaves the part after the colon empty.
    return CharacterConstants::GetIDForType(character) + ":" + std::string(enumName(category).value_or(""));
}

bool UserData::IsCosmeticOwned(CharacterType character, const std::string& cosmeticID) const {
    // An empty ID means nothing is worn, so it passes as owned for each character.
    return cosmeticID.empty() || Contains(m_OwnedCosmetics, GetCosmeticOwnershipKey(character, cosmeticID));
}

void UserData::GiveCosmeticToAllCharacters(const std::string& cosmeticID) {
    if (cosmeticID.empty()) return;
    for (CharacterType character : CharacterConstants::CHARACTER_ORDER) {
        const std::string key = GetCosmeticOwnershipKey(character, cosmeticID);
        // Skips only this character and goes on. If some already own the cosmetic, the others
        // still receive it, for example a character added to the order after an earlier gift.
        if (Contains(m_OwnedCosmetics, key)) continue;
        m_OwnedCosmetics.push_back(key);
        Raise(BINDING_COSMETIC_GIVEN);
        QueueForSave();
    }
}

void UserData::GiveCosmetic(const std::string& cosmeticID) {
    // Granted before the content is consulted, so the cosmetic itself is given even when no
    // content is loaded; only its links are then left out.
    GiveCosmeticToAllCharacters(cosmeticID);
    const auto content = detail::UserDataContent();
    if (!content || !content->CosmeticsDefinition) return;
    const auto cosmetic = content->CosmeticsDefinition->GetCosmeticByID(cosmeticID);
    if (!cosmetic) return;
    // Calls the helper and not GiveCosmetic, so links of links are not followed, and two cosmetics
    // that link to each other cannot cause endless recursion.
    for (const std::string& linkedID : cosmetic->LinkedCosmetics) GiveCosmeticToAllCharacters(linkedID);
}

void UserData::RevokeAllCosmetics() {
    m_OwnedCosmetics.clear();
    // Equipped cosmetics go together with ownership, or characters would keep wearing what they no
    // longer own.
    m_EquippedCosmetics.clear();
    Raise(BINDING_ACTIVE_COSMETIC);
    QueueForSave();
}

UserData::OptString UserData::GetEquippedCosmetic(CharacterType character, CosmeticCategory category) const {
    const std::string* found = m_EquippedCosmetics.find(GetCosmeticSlotKey(character, category));
    return found ? OptString(*found) : std::nullopt;
}

void UserData::SetEquippedCosmetic(CharacterType character, CosmeticCategory category,
                                   const std::string& cosmeticID) {
    const std::string key = GetCosmeticSlotKey(character, category);
    if (cosmeticID.empty()) {
        // An empty ID unequips by removing the entry, so GetEquippedCosmetic reports no value and
        // not an empty string.
        m_EquippedCosmetics.erase(key);
    } else {
        m_EquippedCosmetics.set(key, cosmeticID);
    }
    Raise(BINDING_ACTIVE_COSMETIC);
    QueueForSave();
}

// --- Abilities -------------------------------------------------------------------------------

bool UserData::IsAbilityUnlocked(AbilityType abilityType) const {
    // Before the first prestige every ability is open, whatever is stored. Afterwards an ability
    // needs a stored level above 0.
    if (m_Prestige == 0) return true;
    const int32_t* level = m_AbilityLevels.find(AbilityID(abilityType));
    return level && *level > 0;
}

void UserData::UnlockAbility(AbilityType abilityType) {
    const std::string id = AbilityID(abilityType);
    // A stored level of 0 or below is still locked, so it is unlocked like a missing one.
    const int32_t* level = m_AbilityLevels.find(id);
    // A level already earned must survive a repeated unlock; without this test the next line would
    // set it back to 1.
    if (level && *level > 0) return;
    m_AbilityLevels.set(id, 1);
    QueueForSave();
    Raise(BINDING_ABILITY_UNLOCKED);
}

void UserData::LockAbility(AbilityType abilityType) {
    // Removes the stored level altogether, so a later unlock starts again at 1. At prestige 0 the
    // ability still counts as unlocked.
    if (m_AbilityLevels.erase(AbilityID(abilityType))) QueueForSave();
}

int32_t UserData::GetAbilityLevel(AbilityType abilityType) const {
    const int32_t* level = m_AbilityLevels.find(AbilityID(abilityType));
    return level ? *level : MinAbilityLevel();
}

void UserData::SetAbilityLevel(AbilityType abilityType, int32_t level) {
    const GameDefinition& content = detail::RequireUserDataContent("SetAbilityLevel");
    if (!content.InitialSetup)
        throw std::logic_error("[UserData] - SetAbilityLevel: no InitialSetupDefinition loaded");
    const int32_t low = MinAbilityLevel();
    // std::clamp requires low not to exceed high. At prestige 0 the floor is 1, so a content
    // maximum of 0 would break that rule without this max.
    const int32_t high = std::max(low, content.InitialSetup->AbilityMaxLevel);
    // With prestige 2 and a maximum of 5, a requested 9 is stored as 5 and -1 as 0, which leaves
    // the ability locked.
    m_AbilityLevels.set(AbilityID(abilityType), std::clamp(level, low, high));
    QueueForSave();
    Raise(BINDING_ABILITY_LEVEL);
}

int32_t UserData::UnlockedAbilitySlotCount() {
    // The forcing has to come first, or the first read could return a count that is about to be
    // replaced.
    PerformForcedUnlock(ForcedValue::SLOTS);
    return m_UnlockedAbilitySlotCount;
}

void UserData::SetUnlockedAbilitySlotCount(int32_t value) {
    // At prestige 0 both bounds are 3, so any request ends as 3. From prestige 1 on the range is 0
    // to 3: 5 becomes 3 and -1 becomes 0.
    const int32_t low = m_Prestige == 0 ? MAX_ABILITY_SLOTS : 0;
    const int32_t clamped = std::clamp(value, low, MAX_ABILITY_SLOTS);
    if (clamped == m_UnlockedAbilitySlotCount) return;
    m_UnlockedAbilitySlotCount = clamped;
    QueueForSave();
    Raise(BINDING_ABILITY_SLOT);
}

void UserData::SetAbilityLoadout(std::span<const AbilityType> abilities) {
    std::vector<AbilityType> loadout;
    // Keeps the first occurrence of each ability and the caller's order, so A, B, A becomes A, B.
    for (AbilityType ability : abilities)
        if (std::find(loadout.begin(), loadout.end(), ability) == loadout.end()) loadout.push_back(ability);
    // The new list is built apart and moved in at the end, so a caller may pass the span from
    // GetAbilityLoadout without reading a vector that is being changed.
    m_AbilityLoadout = std::move(loadout);
}

// --- Offer lists -----------------------------------------------------------------------------

void UserData::AddOffer(UserData& self, std::vector<std::string>& list, const OptString& id) {
    // A missing, empty or already listed ID is ignored and queues no save, so the same offer can
    // be reported again at no cost.
    if (!id || id->empty() || Contains(list, *id)) return;
    list.push_back(*id);
    self.QueueForSave();
}

void UserData::RemoveOffer(UserData& self, std::vector<std::string>& list, const OptString& id) {
    // The ID is tested before it is dereferenced, and the save happens only if the offer was
    // really in the list.
    if (id && Erase(list, *id)) self.QueueForSave();
}

// The unseen and unlocked lists are independent: unlocking an offer does not mark it unseen, and
// removing it from the unseen list does not lock it.
void UserData::AddUnseenIAPOffer(const OptString& id) {
    AddOffer(*this, m_UnseenIAPOffers, id);
}
void UserData::RemoveUnseenIAPOffer(const OptString& id) {
    RemoveOffer(*this, m_UnseenIAPOffers, id);
}
void UserData::AddUnseenMerchOffer(const OptString& id) {
    AddOffer(*this, m_UnseenMerchOffers, id);
}
void UserData::RemoveUnseenMerchOffer(const OptString& id) {
    RemoveOffer(*this, m_UnseenMerchOffers, id);
}
void UserData::UnlockMerchOffer(const OptString& id) {
    AddOffer(*this, m_UnlockedMerchOffers, id);
}
void UserData::LockMerchOffer(const OptString& id) {
    RemoveOffer(*this, m_UnlockedMerchOffers, id);
}
bool UserData::HasUnlockedMerchOffer(const OptString& id) const {
    return id && Contains(m_UnlockedMerchOffers, *id);
}
void UserData::UnlockIAPOffer(const OptString& id) {
    AddOffer(*this, m_UnlockedIAPOffers, id);
}
void UserData::LockIAPOffer(const OptString& id) {
    RemoveOffer(*this, m_UnlockedIAPOffers, id);
}
bool UserData::HasUnlockedIAPOffer(const OptString& id) const {
    // A missing ID is never unlocked; the test also protects the dereference after it.
    return id && Contains(m_UnlockedIAPOffers, *id);
}
bool UserData::HasPurchasedOneTimeIAP(const OptString& id) const {
    return id && Contains(m_PurchasedOneTimeIAPs, *id);
}
void UserData::MarkOneTimeIAPPurchased(const OptString& id) {
    // Reuses the offer helper, so marking the same purchase twice leaves one entry.
    AddOffer(*this, m_PurchasedOneTimeIAPs, id);
}

void UserData::ResetOneTimeIAPPurchases() {
    m_PurchasedOneTimeIAPs.clear();
    QueueForSave();
}

void UserData::AddUnseenLoginUpsell() {
    // This flag and the boost flag below are written without a comparison, so each call queues a
    // save even when the value stays the same.
    m_HasUnseenLoginUpsell = true;
    QueueForSave();
}

void UserData::RemoveUnseenLoginUpsell() {
    m_HasUnseenLoginUpsell = false;
    QueueForSave();
}

void UserData::EnablePreGameBoost() {
    m_HasPreGameBoost = true;
    QueueForSave();
}

void UserData::ConsumePreGameBoost() {
    // The boost is a flag and not a count: enabling it twice still gives one boost, and a single
    // call here uses it up.
    m_HasPreGameBoost = false;
    QueueForSave();
}

}  // namespace kvo::zeph
