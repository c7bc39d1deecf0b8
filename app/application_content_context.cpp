/*
 * Answers content and run queries by forwarding them to the application and its player record.
 * Player queries go through Record, which yields null while no record is installed, and each
 * method then supplies its own fallback or does nothing. Nothing is cached here, so an answer
 * follows whatever record is installed at the time of the call.
 */
#include "app/application_content_context.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "run/constants/ability_constants.hpp"
#include "util/seasonal_event.hpp"

namespace kvo::zeph {

namespace {
// The installed record, without the fatal path of ZEPHApplication::UserData().
std::shared_ptr<UserData> Record(ZEPHApplication& app) {
    // The initialisation test must come first, because UserData() has a fatal path when no record
    // is installed.
    return app.UserDataIsInitialized() ? app.UserData() : nullptr;
}
}  // namespace

std::shared_ptr<GameDefinition> ApplicationContentContext::GetGameDefinition() {
    // The local pointer keeps the app data alive while its definition is copied out. The result is
    // null before app data exists, so callers must check it.
    std::shared_ptr<kvo::zeph::AppData> appData = m_Application.AppData();
    return appData ? appData->GameDefinition : nullptr;
}

std::string ApplicationContentContext::GetCopy(const std::string& copyKey) {
    // Without a locale manager the key itself comes back, so a text lookup still yields something
    // to display.
    return m_Application.m_LocaleManager ? m_Application.m_LocaleManager->GetCopy(copyKey) : copyKey;
}

bool ApplicationContentContext::IsSeasonalOfferingActive(const std::string& key) {
    return m_Application.IsSeasonalOfferingActive(key);
}

std::vector<std::string> ApplicationContentContext::GetActiveSeasonalEventIDs() {
    std::vector<std::string> ids;
    for (const std::shared_ptr<SeasonalEvent>& event : m_Application.GetActiveSeasonalEvents())
        if (event) ids.push_back(event->ID());
    return ids;
}

int32_t ApplicationContentContext::Prestige() {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record ? record->Prestige() : 0;
}

int32_t ApplicationContentContext::UnlockedAbilitySlotCount() {
    std::shared_ptr<UserData> record = Record(m_Application);
    // The fallback is the maximum, not zero: with no record, no slot is reported as locked.
    return record ? record->UnlockedAbilitySlotCount() : UserData::MAX_ABILITY_SLOTS;
}

int32_t ApplicationContentContext::GetCharacterLevel(CharacterType character) {
    std::shared_ptr<UserData> record = Record(m_Application);
    // Levels fall back to 1 here, whereas prestige and distance fall back to 0.
    return record ? record->GetCharacterLevel(character) : 1;
}

bool ApplicationContentContext::IsCharacterSkinOwned(const std::string& skinID) {
    std::shared_ptr<UserData> record = Record(m_Application);
    // The null test short-circuits, so a missing record reads as not owned.
    return record && record->IsCharacterSkinOwned(skinID);
}

void ApplicationContentContext::GiveCharacterSkin(const std::string& skinID) {
    if (std::shared_ptr<UserData> record = Record(m_Application)) record->GiveCharacterSkin(skinID);
}

// Takes two steps on the record: the offer leaves the unseen list and is then locked. Without a
// record neither happens, and the caller is not told.
void ApplicationContentContext::ForgetIAPOffer(const std::string& offerID) {
    if (std::shared_ptr<UserData> record = Record(m_Application)) {
        record->RemoveUnseenIAPOffer(offerID);
        record->LockIAPOffer(offerID);
    }
}

bool ApplicationContentContext::IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID) {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record && record->IsEpisodeSkinAvailable(character, skinID);
}

bool ApplicationContentContext::IsWeaponSkinOwned(const std::string& skinID) {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record && record->IsWeaponSkinOwned(skinID);
}

std::string ApplicationContentContext::GetEpisodeStageTitle(EpisodeStageType stage) {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record ? record->GetEpisodeStageTitle(stage) : std::string();
}

int64_t ApplicationContentContext::GetDistanceTravelled(CharacterType character) {
    std::shared_ptr<UserData> record = Record(m_Application);
    // The record's Stats can be null on its own, so both are tested before the distance is read.
    return record && record->Stats ? record->Stats->GetDistanceTravelled(character) : 0;
}

bool ApplicationContentContext::HasPreGameBoost() {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record && record->HasPreGameBoost();
}

void ApplicationContentContext::ConsumePreGameBoost() {
    // Does nothing without a record, which agrees with HasPreGameBoost answering false in that
    // case.
    if (std::shared_ptr<UserData> record = Record(m_Application)) record->ConsumePreGameBoost();
}

bool ApplicationContentContext::HasUserBeatenAnyLevel() {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record && record->HasUserBeatenAnyLevel();
}

int32_t ApplicationContentContext::GetAbilityLevel(AbilityType type) {
    std::shared_ptr<UserData> record = Record(m_Application);
    return record ? record->GetAbilityLevel(type) : AbilityConstants::DEFAULT_LEVEL;
}

std::vector<AbilityType> ApplicationContentContext::GetAbilityLoadout() {
    std::shared_ptr<UserData> record = Record(m_Application);
    if (!record) return {};
    // The loadout is held in a local so that begin and end come from the same object; calling the
    // getter once for each could pair iterators of two different temporaries if it returns by
    // value.
    const auto loadout = record->GetAbilityLoadout();
    return {loadout.begin(), loadout.end()};
}

}  // namespace kvo::zeph
