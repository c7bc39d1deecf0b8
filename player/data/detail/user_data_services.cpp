/*
 * Connects the player record to the running application without holding any state of its own. The
 * functions look up the current PlayerHost at each call, so a host that appears or goes away later
 * is respected. Without one, requests return without effect, while queries fall back to the
 * platform clock, null or the key itself. RequireUserDataContent differs: it throws when there is
 * no content.
 */
#include "player/data/detail/user_data_services.hpp"

#include <stdexcept>
#include <utility>

#include "app/app_data.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/clock.hpp"
#include "player/analytics/currency_name.hpp"
#include "player/analytics/currency_type.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::detail {

namespace {

// The pointer is borrowed from the host, so use it at once and do not store it.
SaveManager* Saves() {
    PlayerHost* app = PlayerHost::Current();
    return app ? app->m_SaveManager.get() : nullptr;
}

}  // namespace

platform::base::DateTime UserDataNow() {
    PlayerHost* app = PlayerHost::Current();
    const platform::base::DateTime now = app ? app->ServerTimeUTC() : platform::clock().utcNow();
    // Set on both paths, so callers get a value marked Utc with or without a host.
    return now.withKind(platform::base::DateTimeKind::Utc);
}

std::shared_ptr<GameDefinition> UserDataContent() {
    PlayerHost* app = PlayerHost::Current();
    if (!app) return nullptr;
    auto appData = app->AppData();
    return appData ? appData->GameDefinition : nullptr;
}

GameDefinition& RequireUserDataContent(const char* caller) {
    auto content = UserDataContent();
    if (!content)
        throw std::logic_error(std::string("[UserData] - ") + caller + ": no GameDefinition loaded");
    // The local shared pointer ends with this call. The reference therefore stays valid only while
    // the application's data holds the definition, and should not be kept across a content change.
    return *content;
}

void UserDataQueueSave() {
    if (SaveManager* saves = Saves()) saves->QueueUserLocalSaveAndServerSync();
}

void UserDataForceLocalSave() {
    if (SaveManager* saves = Saves()) saves->ForceImmediateUserLocalSave(nullptr);
}

void UserDataForceLocalSaveAndSync(std::function<void()> onComplete) {
    // Without a save manager onComplete is dropped uncalled.
    if (SaveManager* saves = Saves()) saves->ForceImmediateUserLocalSaveAndServerSync(std::move(onComplete));
}

void UserDataRestartApp() {
    if (PlayerHost* app = PlayerHost::Current()) app->RestartApp();
}

void UserDataTrackEconomy(const std::string& earnOrSpendType, bool isInk, int64_t amount, bool isSpend,
                          const std::string& itemID) {
    PlayerHost* app = PlayerHost::Current();
    if (!app || !app->m_TrackingManager) return;
    // isInk picks name and type together, so INK always goes with PREMIUM and VUZEZ_EDIR with
    // GRIND. The amount passes unchanged; isSpend carries the direction.
    app->m_TrackingManager->TrackTransactionEconomy(
        earnOrSpendType, isInk ? CurrencyName::INK : CurrencyName::VUZEZ_EDIR,
        isInk ? CurrencyType::PREMIUM : CurrencyType::GRIND, amount, isSpend, itemID);
}

void UserDataShowInsufficientFunds(bool isInk, int64_t cost) {
    PlayerHost* app = PlayerHost::Current();
    if (!app) return;
    if (isInk)
        app->ShowInsufficientInkError(cost);
    else
        app->ShowInsufficientVuzezEdirError(cost);
}

std::string UserDataGetCopy(const std::string& key) {
    PlayerHost* app = PlayerHost::Current();
    if (!app || !app->m_LocaleManager) return key;
    return app->m_LocaleManager->GetCopy(key);
}

void UserDataTryUnlockIAPDividendsSpecialOffer() {
    if (PlayerHost* app = PlayerHost::Current()) app->TryUnlockIAPDividendsSpecialOffer();
}

void UserDataUnlockPrestigeBundleOffers() {
    if (PlayerHost* app = PlayerHost::Current()) app->UnlockPrestigeBundleOffers();
}

}  // namespace kvo::zeph::detail
