/*
 * Builds the player's record with its defaults, maps it to JSON, repairs it after decoding and
 * passes its changes on for saving. A decode is filtered by CanDecodeProperty, and
 * HandleAfterJSONDecode then brings unusable values into range and fills in absent sub-records.
 * The filter depends on a flag shared by all records, so whoever turns it on has to turn it off
 * before a full decode. Ordinary changes are queued for saving, while a new server data version
 * forces a local save at once. UpdateTotalProgressionHash sums up progress in one number that by
 * default does not go down.
 */
#include "player/data/user_data.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/codec/json/schema.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/detail/user_data_services.hpp"
#include "player/data/gdpr_consent_state_extensions.hpp"

namespace kvo::zeph {

namespace {

// Shared by every UserData rather than held per record: while it is true, each decode accepts only
// the names in SHALLOW_COPY_FIELDS.
bool g_UseShallowCopy = false;

}  // namespace

// Puts the flag back to its initial value on a reset; left true, it would keep filtering the
// decodes that follow.
PLATFORM_RESET_HOOK(kvo_zeph_UserData) {
    g_UseShallowCopy = false;
}

bool UserData::UseShallowCopy() {
    return g_UseShallowCopy;
}
void UserData::SetUseShallowCopy(bool value) {
    g_UseShallowCopy = value;
}

UserData::UserData()
    : Stats(std::make_shared<UserStats>()),
      DailyRewardTracking(std::make_shared<UserDailyRewardVO>()),
      FreeGiftRewardTracking(std::make_shared<UserFreeGiftRewardVO>()) {
    // Levels are keyed by the enum's name, not its number, and come from the name table, so an
    // ability added to that table starts at level 1 here without further change.
    for (const auto& entry : platform::codec::json::enumEntries<AbilityType>())
        m_AbilityLevels.set(std::string(entry.name), 1);
    m_AbilityLoadout = {AbilityType::MAGNET, AbilityType::SHIELD, AbilityType::BOMB};
}

// The key given to a backing field is mostly its name without "m_". These keys are the saved
// format: renaming a member is harmless as long as its key stays, while changing a key detaches
// the data already stored under it.
void UserData::describe(platform::codec::json::Schema<UserData>& s) {
    using U = UserData;
    s.field("Version", &U::Version);
    s.field("ShouldForceUseServerDataViaCustomerService", &U::ShouldForceUseServerDataViaCustomerService);
    s.field("m_LastWatchedAdTimestamps", &U::m_LastWatchedAdTimestamps).key("LastWatchedAdTimestamps");
    s.field("m_LastSeenChangelogVersion", &U::m_LastSeenChangelogVersion).key("LastSeenChangelogVersion");
    s.field("m_ForcedUnlockComplete", &U::m_ForcedUnlockComplete).key("ForcedUnlockComplete");
    s.field("m_UnlockedAbilitySlotCount", &U::m_UnlockedAbilitySlotCount).key("UnlockedAbilitySlotCount");
    s.field("m_EnergyAmount", &U::m_EnergyAmount).key("EnergyAmount");
    s.field("m_EnergyChargeStart", &U::m_EnergyChargeStart).key("EnergyChargeStart");
    s.field("m_EnergyDropMatchCooldown", &U::m_EnergyDropMatchCooldown).key("EnergyDropMatchCooldown");
    s.field("m_Prestige", &U::m_Prestige).key("Prestige");
    s.field("m_CollectableDropMatchCooldown", &U::m_CollectableDropMatchCooldown)
        .key("CollectableDropMatchCooldown");
    s.field("m_PendingCollectableDrop", &U::m_PendingCollectableDrop).key("PendingCollectableDrop");
    s.field("m_ActiveCharacter", &U::m_ActiveCharacter).key("ActiveCharacter");
    s.field("m_NightmareRevealEpisode", &U::m_NightmareRevealEpisode).key("NightmareRevealEpisode");
    s.field("m_DoesOwnDoubleVuzezEdirUpgrade", &U::m_DoesOwnDoubleVuzezEdirUpgrade)
        .key("DoesOwnDoubleVuzezEdirUpgrade");
    s.field("m_ReturnChampStep", &U::m_ReturnChampStep).key("ReturnChampStep");
    s.field("m_MasteryStep", &U::m_MasteryStep).key("MasteryStep");
    s.field("m_DividendsStep", &U::m_DividendsStep).key("DividendsStep");
    s.field("m_HiddenEmail", &U::m_HiddenEmail).key("HiddenEmail");
    s.field("m_GDPRPrivacyConsentStatus", &U::m_GDPRPrivacyConsentStatus).key("GDPRPrivacyConsentStatus");
    s.field("m_GDPRConsentStatus", &U::m_GDPRConsentStatus).key("GDPRConsentStatus");
    s.field("Stats", &U::Stats);
    s.field("DailyRewardTracking", &U::DailyRewardTracking);
    s.field("FreeGiftRewardTracking", &U::FreeGiftRewardTracking);
    // The key differs from the member name here, so it cannot be derived by dropping the prefix.
    s.field("m_engineUserId", &U::m_engineUserId).key("PlayFabID");
    s.field("m_UnlockedCharacters", &U::m_UnlockedCharacters).key("UnlockedCharacters");
    s.field("m_CharacterXPData", &U::m_CharacterXPData).key("CharacterXPData");
    s.field("m_SkinDataMap", &U::m_SkinDataMap).key("SkinDataMap");
    s.field("m_AvailableWeaponSkins", &U::m_AvailableWeaponSkins).key("AvailableWeaponSkins");
    s.field("m_OwnedCharacterSkins", &U::m_OwnedCharacterSkins).key("OwnedCharacterSkins");
    s.field("m_OwnedWeaponSkins", &U::m_OwnedWeaponSkins).key("OwnedWeaponSkins");
    s.field("m_OwnedCosmetics", &U::m_OwnedCosmetics).key("OwnedCosmetics");
    s.field("m_EquippedCosmetics", &U::m_EquippedCosmetics).key("EquippedCosmetics");
    s.field("m_AbilityLevels", &U::m_AbilityLevels).key("AbilityLevels");
    s.field("m_AbilityLoadout", &U::m_AbilityLoadout).key("AbilityLoadout");
    s.field("m_UnlockedEpisodes", &U::m_UnlockedEpisodes).key("UnlockedEpisodes");
    s.field("m_EpisodeGoalMap", &U::m_EpisodeGoalMap).key("EpisodeGoalMap");
    s.field("m_IsUpgradedAccount", &U::m_IsUpgradedAccount).key("IsUpgradedAccount");
    s.field("m_ServerDataVersion", &U::m_ServerDataVersion).key("ServerDataVersion");
    s.field("m_HasReceivedStartingInk", &U::m_HasReceivedStartingInk).key("HasReceivedStartingInk");
    s.field("m_HasSeenOskelFennPrompt", &U::m_HasSeenOskelFennPrompt).key("HasSeenOskelFennPrompt");
    s.field("m_HasSeenTutorialPrompt", &U::m_HasSeenTutorialPrompt).key("HasSeenTutorialPrompt");
    s.field("m_HasRecievedSocialReward", &U::m_HasRecievedSocialReward).key("HasRecievedSocialReward");
    s.field("m_HasAcceptedNotificationsRequest", &U::m_HasAcceptedNotificationsRequest)
        .key("HasAcceptedNotificationsRequest");
    s.field("m_IAPTransactions", &U::m_IAPTransactions).key("IAPTransactions");
    s.field("m_HasPreGameBoost", &U::m_HasPreGameBoost).key("HasPreGameBoost");
    s.field("m_UnlockedIAPOffers", &U::m_UnlockedIAPOffers).key("UnlockedIAPOffers");
    s.field("m_PurchasedOneTimeIAPs", &U::m_PurchasedOneTimeIAPs).key("PurchasedOneTimeIAPs");
    s.field("m_UnlockedMerchOffers", &U::m_UnlockedMerchOffers).key("UnlockedMerchOffers");
    s.field("m_UnseenMerchOffers", &U::m_UnseenMerchOffers).key("UnseenMerchOffers");
    s.field("m_UnseenIAPOffers", &U::m_UnseenIAPOffers).key("UnseenIAPOffers");
    s.field("m_HasUnseenLoginUpsell", &U::m_HasUnseenLoginUpsell).key("HasUnseenLoginUpsell");

    // Included properties: written after every field, in this order.
    s.property(
        "IsServerDataVersionValid", [](const U& u) { return u.IsServerDataVersionValid; },
        [](U& u, bool v) { u.IsServerDataVersionValid = v; });
    // The optional string is taken by value and moved in, which avoids a second copy.
    s.property(
        "LastSyncedDeviceID", [](const U& u) { return u.LastSyncedDeviceID; },
        [](U& u, OptString v) { u.LastSyncedDeviceID = std::move(v); });
    s.property(
        "LastSaveDate", [](const U& u) { return u.LastSaveDate; },
        [](U& u, OptString v) { u.LastSaveDate = std::move(v); });
    s.property(
        "TotalProgressionHash", [](const U& u) { return u.TotalProgressionHash; },
        [](U& u, int64_t v) { u.TotalProgressionHash = v; });
    // Reads and writes the member directly, so decoding a balance does not queue a save as a side
    // effect.
    s.property(
        "VuzezEdir", [](const U& u) { return u.m_VuzezEdir; }, [](U& u, int64_t v) { u.m_VuzezEdir = v; });
    s.property(
        "Ink", [](const U& u) { return u.m_Ink; }, [](U& u, int64_t v) { u.m_Ink = v; });
    s.property(
        "AccessoryTokens", [](const U& u) { return u.m_AccessoryTokens; },
        [](U& u, int64_t v) { u.m_AccessoryTokens = v; });
    s.property(
        "IsNightmareRevealEpisodeSet", [](const U& u) { return u.IsNightmareRevealEpisodeSet; },
        [](U& u, bool v) { u.IsNightmareRevealEpisodeSet = v; });
}

// The property is described, so it can be read from incoming JSON, but it is refused on encoding
// and therefore never written back by this record.
bool UserData::CanEncodeProperty(std::string_view propertyName) const {
    return propertyName != "ShouldForceUseServerDataViaCustomerService";
}

// Without the shallow-copy flag everything is accepted. With it, a name that matches no entry is
// refused, so a new field stays out of shallow copies until it is added to SHALLOW_COPY_FIELDS.
bool UserData::CanDecodeProperty(std::string_view propertyName) const {
    if (!g_UseShallowCopy) return true;
    for (std::string_view entry : SHALLOW_COPY_FIELDS) {
        // An entry naming a property also admits its backing field ("Prestige" for m_Prestige).
        if (propertyName == entry) return true;
        // The length test comes first and guarantees at least two characters, so substr(2) cannot
        // throw. "m_Prestige" has 10 characters and "Prestige" 8, so they match; a longer name
        // that merely starts the same way does not.
        if (propertyName.size() == entry.size() + 2 && propertyName.starts_with("m_") &&
            propertyName.substr(2) == entry)
            return true;
    }
    return false;
}

void UserData::HandleAfterJSONDecode() {
    // Values the game cannot use are clamped into range as they are read.
    if (m_Prestige < 0 || m_Prestige > MAX_PRESTIGE) {
        platform::log::warning("[USER DATA] - Prestige " + std::to_string(m_Prestige) + " clamped");
        // A stored -3 becomes 0, and anything above MAX_PRESTIGE becomes MAX_PRESTIGE. The
        // corrected value is only set in memory; no save is queued here.
        m_Prestige = std::clamp(m_Prestige, 0, MAX_PRESTIGE);
    }
    using platform::base::DateTime;
    using platform::base::TimeSpan;
    // The calendar's limits are turned from ticks into Unix seconds, so stored timestamps can be
    // compared as plain integers without first building a DateTime from a value it cannot hold.
    constexpr int64_t firstSecond =
        (DateTime::MinTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t lastSecond = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Ids are collected first and corrected in a second loop, so the map is not changed while it
    // is being iterated.
    std::vector<std::string> outside;
    for (const auto& [adID, seconds] : m_LastWatchedAdTimestamps) {
        if (seconds < firstSecond || seconds > lastSecond) outside.push_back(adID);
    }
    for (const std::string& adID : outside) {
        platform::log::warning("[USER DATA] - Ad timestamp of " + adID + " outside the calendar, clamped");
        // Dereferenced without a check because the id came from this same map and nothing is
        // removed in between.
        const int64_t seconds = *m_LastWatchedAdTimestamps.find(adID);
        m_LastWatchedAdTimestamps.set(adID, std::clamp(seconds, firstSecond, lastSecond));
    }
    // Sub-records left null by the decode are replaced with default ones, restoring what the
    // constructor set up; existing ones are left as they are.
    if (!Stats) Stats = std::make_shared<UserStats>();
    if (!DailyRewardTracking) DailyRewardTracking = std::make_shared<UserDailyRewardVO>();
    if (!FreeGiftRewardTracking) FreeGiftRewardTracking = std::make_shared<UserFreeGiftRewardVO>();
}

// With m_IsStandIn set, the change is logged and not queued. The member has usually been changed
// by the time this is called, so the new value remains in memory only.
void UserData::QueueForSave() {
    if (m_IsStandIn) {
        platform::log::error(
            "[UserData] - A change to the stand-in player record is lost: no record is installed yet");
        return;
    }
    detail::UserDataQueueSave();
}

// Does nothing once the record is disposed or when there are no bindings, so callers need not test
// for either.
void UserData::Raise(const char* bindingName) const {
    if (IsDisposed()) return;
    if (auto bindings = Bindings()) bindings->Dispatch(bindingName);
}

// Works once per record, and the flag is serialised, so this holds across restarts. If the first
// call is for ENERGY, energy is set to MAX_ENERGY and true is returned; a later call for SLOTS
// returns false and changes nothing. Saving and raising bindings are left to the caller, who can
// use the result to decide.
bool UserData::PerformForcedUnlock(ForcedValue touched) {
    if (m_ForcedUnlockComplete) return false;
    m_ForcedUnlockComplete = true;
    switch (touched) {
        case ForcedValue::ENERGY:
            m_EnergyAmount = MAX_ENERGY;
            break;
        case ForcedValue::CHARGE_START:
            m_EnergyChargeStart = 0;
            break;
        case ForcedValue::SLOTS:
            m_UnlockedAbilitySlotCount = MAX_ABILITY_SLOTS;
            break;
    }
    return true;
}

void UserData::SetServerDataVersion(uint32_t value) {
    // An unchanged version returns early, which avoids a forced save each time the same number is
    // reported.
    if (m_ServerDataVersion == value) return;
    m_ServerDataVersion = value;
    // Raised before the forced save so that the record written then carries the flag as true, and
    // lowered right after so that later saves do not inherit it. Moving either assignment across
    // the save call would break this.
    IsServerDataVersionValid = true;
    platform::log::info("Server Data Version is now " + std::to_string(value) + " and force saving");
    detail::UserDataForceLocalSave();
    IsServerDataVersionValid = false;
}

void UserData::SetEngineUserId(const OptString& value) {
    SetAndSave(m_engineUserId, value);
}
void UserData::SetIsUpgradedAccount(bool value) {
    SetAndSave(m_IsUpgradedAccount, value);
}
void UserData::SetHiddenEmail(const OptString& value) {
    SetAndSave(m_HiddenEmail, value);
}
// Unlike SetGDPRConsentStatus, this does not itself pass the answer to the platform's consent
// service.
void UserData::SetGDPRPrivacyConsentStatus(GDPRConsentState value) {
    SetAndSave(m_GDPRPrivacyConsentStatus, value);
}

void UserData::SetGDPRConsentStatus(GDPRConsentState value) {
    // An equal value returns before the service call, so setting the same answer again does not
    // send it again.
    if (m_GDPRConsentStatus == value) return;
    m_GDPRConsentStatus = value;
    const auto intent = GDPRConsentStateExtensions::ToEngineConsent(value);
    // The one answer fills both arguments: DENIED passes Denied twice, and NOT_ANSWERED passes
    // Unspecified twice.
    platform::services::consent().set(intent, intent);
    QueueForSave();
}

// Despite the name this is a plain sum, so different records can reach the same number. With no
// Stats, 3 slots, prestige 2, 5 owned items and ability levels 1, 1 and 4, it gives 0 + 3 + 20000
// + 5 + 6 = 20014.
void UserData::UpdateTotalProgressionHash(bool allowReduction) {
    int64_t hash = Stats ? Stats->GetTotalProgressionHash() : 0;
    hash += UnlockedAbilitySlotCount();
    // Widened before multiplying so the product is computed in 64 bits. The factor makes one
    // prestige step outweigh thousands of single unlocks or levels.
    hash += int64_t(m_Prestige) * 10000;
    hash += int64_t(m_OwnedWeaponSkins.size() + m_UnlockedCharacters.size() + m_UnlockedEpisodes.size() +
                    m_OwnedCharacterSkins.size() + m_OwnedCosmetics.size());
    for (const auto& [ability, level] : m_AbilityLevels) hash += level;
    // With 20014 stored, a new sum of 20010 is dropped unless allowReduction is true. Only the
    // member is updated; saving is up to the caller.
    if (allowReduction || hash >= TotalProgressionHash) TotalProgressionHash = hash;
}

}  // namespace kvo::zeph
