// The currency, ticket, rerun and offline dialogs, the account prompt and the seasonal lookups.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/account_util.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "ui/menu/prompt_sync_conflict_controller.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/modal_store_controller.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "ui/store/store_data.hpp"
#include "ui/store/store_section.hpp"
#include "util/seasonal_event.hpp"

namespace kvo::zeph {

namespace {

using platform::base::DateTime;
using platform::base::TimeSpan;

// Played once after ink has paid for an energy refill.
constexpr const char* REFILL_AUDIO_CUE = "Upgrade.asset";

}  // namespace

// --- The currency dialog family ----------------------------------------------------------------

std::shared_ptr<ErrorGenericController> ZEPHApplication::NoVuzezEdirController() {
    // Asks through the open check, so a disposed controller is dropped from the slot and not
    // returned.
    return IsNoVuzezEdirDialogOpen() ? m_NoVuzezEdirController : nullptr;
}

// The funds, energy, refill and prestige dialogs share one slot, m_NoVuzezEdirController. Their
// show methods call this first and return if it is taken, so a second request is dropped, not
// queued. The query may itself empty the slot, which is why it is not const.
bool ZEPHApplication::IsNoVuzezEdirDialogOpen() {
    // A dialog replaced or cleared without a button having run no longer holds the slot.
    if (m_NoVuzezEdirController && m_NoVuzezEdirController->IsDisposed()) m_NoVuzezEdirController = nullptr;
    return m_NoVuzezEdirController != nullptr;
}

// Fills the slot without checking it, so callers must have tested IsNoVuzezEdirDialogOpen before
// they build the dialog.
void ZEPHApplication::ShowNoVuzezEdirDialog(std::shared_ptr<ErrorGenericDataVO> vo) {
    m_NoVuzezEdirController = ShowGenericError(std::move(vo), CURRENCY_DIALOG_GROUP);
}

// Releases the slot when a dismiss button runs; it does not close the dialog itself.
void ZEPHApplication::HandleInsufficientVuzezEdirDismissed() {
    m_NoVuzezEdirController = nullptr;
}

// Without a content manager the request is dropped. The slot is left alone, so a button that leads
// here from a dialog has to release it separately.
void ZEPHApplication::OpenStoreModal(StoreSection section) {
    if (!m_ContentManager) return;
    m_ContentManager->Show(std::make_shared<ModalStoreController>(section), false);
}

// Shared by both funds dialogs. Offline there is a lone white back button, since the store is not
// offered; online the back button turns black and the store button takes the white style.
void ZEPHApplication::AddInsufficientFundsButtons(ErrorGenericDataVO& vo) {
    auto dismiss = [this] { HandleInsufficientVuzezEdirDismissed(); };
    if (!IsConnectedToNetwork) {
        vo.AddWhiteButtonWithCopy("CP_INSUFFICIENT_FUNDS_BACK_BUTTON", dismiss);
        return;
    }
    auto openStore = [this] {
        OpenStoreModal(StoreSection::VUZEZ_EDIR);
        m_NoVuzezEdirController = nullptr;
    };
    vo.AddBlackButtonWithCopy("CP_INSUFFICIENT_FUNDS_BACK_BUTTON", dismiss);
    vo.AddWhiteButtonWithCopy("CP_INSUFFICIENT_FUNDS_STORE_BUTTON", openStore);
}

// The cost is the price the player could not pay, not the shortfall: for a balance of 30 and a
// price of 100, the caller's 100 is what the dialog receives.
void ZEPHApplication::ShowInsufficientVuzezEdirError(int64_t cost) {
    if (IsNoVuzezEdirDialogOpen()) return;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_INSUFFICIENT_FUNDS_HEADER")
                  ->AddMessageBodyKey("CP_INSUFFICIENT_FUNDS_MESSAGE")
                  ->AddVuzezEdir(cost);
    vo->ShouldShowUserVuzezEdirDisplay = true;
    AddInsufficientFundsButtons(*vo);
    ShowNoVuzezEdirDialog(std::move(vo));
}

// Shares the slot and the buttons with the other funds dialog, so a lack of ink leads to the same
// store section.
void ZEPHApplication::ShowInsufficientInkError(int64_t cost) {
    if (IsNoVuzezEdirDialogOpen()) return;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_INSUFFICIENT_FUNDS_HEADER")
                  ->AddMessageBodyKey("CP_INSUFFICIENT_FUNDS_INK_MESSAGE")
                  ->AddInk(cost);
    vo->ShouldShowUserInkDisplay = true;
    AddInsufficientFundsButtons(*vo);
    ShowNoVuzezEdirDialog(std::move(vo));
}

std::shared_ptr<PromptSyncConflictController> ZEPHApplication::ShowSyncConflictPrompt(
    std::shared_ptr<kvo::zeph::UserData> localUserData, std::shared_ptr<kvo::zeph::UserData> serverUserData,
    std::function<void()> onLocalDataChosen, std::function<void()> onServerDataChosen) {
    auto prompt =
        std::make_shared<PromptSyncConflictController>(std::move(localUserData), std::move(serverUserData));
    // Both handlers are attached before the prompt is shown, so no choice can come before there is
    // something to receive it. The prompt is returned even if it was not shown, and
    // CloseSyncConflictPrompt accepts it in that state too.
    prompt->OnLocalDataChosen.add(std::move(onLocalDataChosen));
    prompt->OnServerDataChosen.add(std::move(onServerDataChosen));
    if (!m_ContentManager) {
        // Nothing is chosen for the player: both copies stay as they are.
        platform::log::error("[RESOLVE USER DATA] - No content manager to show the sync-conflict prompt");
        return prompt;
    }
    m_ContentManager->Show(prompt, false);
    return prompt;
}

// Withdraws a prompt without making a choice. Null is accepted, and a prompt that is already
// disposed only has its handlers cleared.
void ZEPHApplication::CloseSyncConflictPrompt(const std::shared_ptr<PromptSyncConflictController>& prompt) {
    if (!prompt) return;
    // Cleared before the prompt is taken down, so that closing it cannot run either choice.
    prompt->OnLocalDataChosen.clear();
    prompt->OnServerDataChosen.clear();
    if (prompt->IsDisposed()) return;
    velmo::ContentGroup* group = GetContentGroup(prompt->ContentGroupID());
    // Read before the group is cleared, because the answer is needed again afterwards to decide
    // who disposes of the prompt.
    const bool isActive = group && group->ActiveController() == prompt;
    // The group is cleared only if this prompt is its active or pending controller; otherwise a
    // different dialog in the same group would be removed.
    if (group && (isActive || group->PendingController() == prompt)) group->Clear();
    // A prompt that never reached the screen is not the group's to dispose.
    if (!isActive) prompt->Dispose();
}

// Without an offers manager the request is dropped and not remembered for later.
void ZEPHApplication::TryUnlockIAPDividendsSpecialOffer() {
    if (SpecialOffersManager) SpecialOffersManager->TryUnlockIAPDividendsSpecialOffer();
}

void ZEPHApplication::UnlockPrestigeBundleOffers() {
    if (SpecialOffersManager) SpecialOffersManager->UnlockPrestigeBundleOffers();
}

// The amount shown is the ink price of a refill, which is why the player's ink is displayed beside
// it. The refill button is added only while connected; offline the player can only go back.
void ZEPHApplication::ShowInsufficientEnergyError() {
    if (IsNoVuzezEdirDialogOpen()) return;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_INSUFFICIENT_ENERGY_HEADER")
                  ->AddMessageBodyKey("CP_INSUFFICIENT_ENERGY_MESSAGE")
                  ->AddEnergy(ENERGY_REFILL_INK_COST);
    vo->ShouldShowUserInkDisplay = true;
    auto dismiss = [this] { HandleInsufficientVuzezEdirDismissed(); };
    if (IsConnectedToNetwork) {
        vo->AddBlackButtonWithCopy("CP_INSUFFICIENT_FUNDS_BACK_BUTTON", dismiss);
        vo->AddWhiteButtonWithCopy("CP_INSUFFICIENT_ENERGY_REFILL_BUTTON", [this] {
            // The slot must be released before the refill, because ShowEnergyRefillSuccess returns
            // early while it is taken and the confirmation would not appear.
            m_NoVuzezEdirController = nullptr;
            RefillEnergyWithInk();
        });
    } else {
        vo->AddWhiteButtonWithCopy("CP_INSUFFICIENT_FUNDS_BACK_BUTTON", dismiss);
    }
    ShowNoVuzezEdirDialog(std::move(vo));
}

void ZEPHApplication::RefillEnergyWithInk() {
    std::shared_ptr<kvo::zeph::UserData> userData = UserData();
    if (!userData) return;
    // Ink is charged before any energy is granted, so a refused payment changes no energy and
    // opens the store instead.
    if (!userData->SpendInk(ENERGY_REFILL_INK_COST, InkSpendType::ENERGY_REFILL,
                            EnumMemberName(InkSpendType::ENERGY_REFILL), false)) {
        OpenStoreModal(StoreSection::VUZEZ_EDIR);
        return;
    }
    // Sets the amount to full rather than adding to it, so a player with some energy left ends at
    // the same value as one with none. The match cooldown is reset with it.
    userData->SetEnergyAmount(ENERGY_FULL);
    userData->SetEnergyDropMatchCooldown(0);
    PlayAudioCueOneShot(REFILL_AUDIO_CUE, AudioGroup::SFX, 1.0f);
    ShowEnergyRefillSuccess();
}

void ZEPHApplication::ShowEnergyRefillSuccess() {
    // The refill button has already released the slot, so this normally passes; if another dialog
    // has taken it, the refill still stands and just goes unconfirmed.
    if (IsNoVuzezEdirDialogOpen()) return;
    // Created apart from the chain below because the body text needs vo->GetCopy to fetch the copy
    // that the full amount is formatted into.
    auto vo = ErrorGenericDataVO::Create();
    vo->AddHeaderKey("CP_ENERGY_REFILL_SUCCESS_HEADER")
        ->AddMessageTitleKey("CP_ENERGY_REFILL_SUCCESS_TITLE")
        ->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_ENERGY_REFILL_SUCCESS_BODY"), ENERGY_FULL))
        ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [this] { HandleInsufficientVuzezEdirDismissed(); });
    vo->ShouldShowUserInkDisplay = true;
    ShowNoVuzezEdirDialog(std::move(vo));
}

// Returns null if the app data has no store. If the built-in content does not build, AppData
// throws, and that passes through to the caller.
std::shared_ptr<AdStoreItemVO> ZEPHApplication::EnergyAdStoreItem() {
    std::shared_ptr<kvo::zeph::AppData> appData = AppData();
    if (!appData || !appData->Store) return nullptr;
    return appData->Store->GetAdStoreItemByID(ENERGY_AD_STORE_ITEM_ID);
}

// Chooses the buttons from energy, connection and ad state. With no energy and a connection it
// offers the ink refill, plus the ad if one is ready; with low energy and a ready ad it offers the
// ad; otherwise it just informs.
void ZEPHApplication::ShowEnergyInfo() {
    if (IsNoVuzezEdirDialogOpen()) return;
    std::shared_ptr<kvo::zeph::UserData> userData = UserData();
    if (!userData) return;
    auto vo = ErrorGenericDataVO::Create();
    vo->AddHeaderKey("CP_ENERGY_INFO_HEADER")
        ->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_ENERGY_INFO_BODY"), ENERGY_FULL,
                                                   ENERGY_REGENERATION_MINUTES));

    // A never-watched ad counts from the Unix epoch, so it is due.
    const DateTime now = platform::clock().utcNow();
    // The limit is inclusive. If the cooldown were 4 hours, an ad watched at 10:00 would be due at
    // exactly 14:00.
    const bool isAdDue = now - userData->GetLastWatchedAdTime(ENERGY_AD_STORE_ITEM_ID) >=
                         TimeSpan::fromHours(ENERGY_AD_COOLDOWN_HOURS);
    bool isAdReady = false;
    // The store item is looked up and the ads manager asked only once the cheap conditions hold,
    // so being offline or still in the cooldown skips both.
    if (IsConnectedToNetwork && isAdDue && AdsManager) {
        std::shared_ptr<AdStoreItemVO> item = EnergyAdStoreItem();
        isAdReady = item && AdsManager->IsRewardedVideoAvailable(*item);
    }
    const int32_t energy = userData->EnergyAmount();

    auto dismiss = [this] { HandleInsufficientVuzezEdirDismissed(); };
    auto watchAd = [this] { HandleWatchAddForEnergy(); };
    // Tested before the ad branch, since an energy of zero can also meet that branch's limit and
    // the ink refill would then not be offered.
    if (energy <= 0 && IsConnectedToNetwork) {
        vo->AddEnergy(ENERGY_REFILL_INK_COST);
        vo->ShouldShowUserInkDisplay = true;
        vo->AddBlackButtonWithCopy("CP_MODAL_BUTTON_OK", dismiss);
        // Added only if an ad is ready, so this dialog has two or three buttons.
        if (isAdReady) vo->AddWhiteButtonWithCopy("CP_AD_ENERGY_REFILL_BUTTON", watchAd);
        vo->AddWhiteButtonWithCopy("CP_INSUFFICIENT_ENERGY_REFILL_BUTTON", [this] {
            // Released first for the same reason as in the insufficient energy dialog: the success
            // dialog needs the slot.
            m_NoVuzezEdirController = nullptr;
            RefillEnergyWithInk();
        });
    } else if (isAdReady && energy <= ENERGY_AD_MAX_TICKETS) {
        // Reached with energy left, and only while connected, because isAdReady cannot be true
        // offline. Energy equal to ENERGY_AD_MAX_TICKETS still qualifies.
        vo->AddBlackButtonWithCopy("CP_MODAL_BUTTON_OK", dismiss)
            ->AddWhiteButtonWithCopy("CP_AD_ENERGY_REFILL_BUTTON", watchAd);
    } else {
        // Also the result for a player with no energy who is offline, as neither the refill nor
        // the ad can be offered.
        vo->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", dismiss);
    }
    ShowNoVuzezEdirDialog(std::move(vo));
}

void ZEPHApplication::HandleWatchAddForEnergy() {
    // The wait starts now, even when the ad then fails to show.
    if (std::shared_ptr<kvo::zeph::UserData> userData = UserData())
        userData->SetLastWatchedAdTime(ENERGY_AD_STORE_ITEM_ID, platform::clock().utcNow());
    if (AdsManager) {
        // The item is looked up again when the button is pressed, not carried over from when the
        // dialog was built. If it is missing no ad is requested, yet the slot is still released
        // below.
        if (std::shared_ptr<AdStoreItemVO> item = EnergyAdStoreItem()) AdsManager->ShowRewardedVideo(item);
    }
    m_NoVuzezEdirController = nullptr;
}

void ZEPHApplication::ShowPrestigeInfo() {
    if (IsNoVuzezEdirDialogOpen()) return;
    auto vo = ErrorGenericDataVO::Create();
    auto startRerun = [this] {
        // Released before the prestige starts, so a dialog raised during DoPrestige would not find
        // the slot taken. Cancelling releases it too, without touching the record.
        m_NoVuzezEdirController = nullptr;
        if (std::shared_ptr<kvo::zeph::UserData> userData = UserData()) userData->DoPrestige(false);
    };
    vo->AddHeaderKey("CP_PRESTIGE_INFO_HEADER")
        ->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_PRESTIGE_INFO_BODY")))
        ->AddWhiteButtonWithCopy("CP_PRESTIGE_BUTTON", startRerun)
        ->AddBlackButtonWithCopy("CP_PRESTIGE_BUTTON_CANCEL",
                                 [this] { HandleInsufficientVuzezEdirDismissed(); });
    ShowNoVuzezEdirDialog(std::move(vo));
}

// --- Connection gate and account prompt --------------------------------------------------------

void ZEPHApplication::ShowFeatureIfNetworkIsConnected(const std::string& titleKey, const std::string& bodyKey,
                                                      std::function<void()> onShowFeatureSuccess,
                                                      std::function<void()> onContinueOffline) {
    // While connected, the feature callback runs inside this call and no dialog is built. An empty
    // callback is allowed.
    if (IsConnectedToNetwork) {
        if (onShowFeatureSuccess) onShowFeatureSuccess();
        return;
    }
    // Retry restarts the app and does not call onShowFeatureSuccess, so the feature has to be
    // requested again afterwards.
    auto retry = [this] { RestartAppDueToNoConnectionRetry(); };
    auto vo = ErrorGenericDataVO::Create()
                  ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_RETRY", retry)
                  ->AddHeaderKey("CP_MODAL_OFFLINE_HEADER")
                  ->AddMessageTitleKey(titleKey)
                  ->AddMessageBodyKey(bodyKey);
    // The continue button exists only if the caller supplies a handler; without one, retry is the
    // sole button.
    if (onContinueOffline)
        vo->AddBlackButtonWithCopy("CP_MODAL_BUTTON_CONTINUE", std::move(onContinueOffline));
    // Uses its own dialog group and does not take the currency slot, so an open currency dialog
    // does not block it.
    ShowGenericError(std::move(vo), NO_CONNECTION_DIALOG_GROUP);
}

void ZEPHApplication::ShowUserSavePromptIfNeeded(std::function<void()> onAccountUpgradeComplete,
                                                 bool isImportant) {
    AccountUtil::ShowUserSavePromptIfNeeded(std::move(onAccountUpgradeComplete), isImportant);
}

// --- Seasonal lookups --------------------------------------------------------------------------

void ZEPHApplication::SetSeasonalEvents(std::vector<std::shared_ptr<SeasonalEvent>> seasonalEvents) {
    m_SeasonalEvents = std::move(seasonalEvents);
    // Drops the cached list, so the next lookup rebuilds it from the new events and does not wait
    // for the old update time.
    _actveSeasonalEvents.reset();
    nextSeasonalEventUpdate = DateTime::maxValue();
}

// Returns the active events from a cache that is valid until the earliest moment at which an event
// may change state. The result is a copy, so callers can keep or loop over it while the cache is
// rebuilt.
std::vector<std::shared_ptr<SeasonalEvent>> ZEPHApplication::GetActiveSeasonalEvents() {
    const DateTime now = ServerTimeUTC();
    if (_actveSeasonalEvents && now < nextSeasonalEventUpdate) return *_actveSeasonalEvents;
    std::vector<std::shared_ptr<SeasonalEvent>> active;
    // Starts at the maximum and is lowered by the events below. With no events it stays there, and
    // the empty list is kept until SetSeasonalEvents is called.
    nextSeasonalEventUpdate = DateTime::maxValue();
    for (const std::shared_ptr<SeasonalEvent>& seasonalEvent : m_SeasonalEvents) {
        // Null entries are left out here, so the seasonal lookups can use the returned events
        // without checking.
        if (!seasonalEvent) continue;
        DateTime nextUpdate = DateTime::maxValue();
        if (seasonalEvent->IsActive(now, nextUpdate)) active.push_back(seasonalEvent);
        // A closed window reports its own past start; it opens again a year later.
        if (nextUpdate <= now && nextUpdate != DateTime::maxValue()) nextUpdate = nextUpdate.addYears(1);
        // Keeps the earliest change. Say it is 5 March: an event reporting 1 February is moved to
        // next February, another reports 20 March, so the list is reused until 20 March. An
        // unmoved past date would force a rebuild on every call.
        if (nextUpdate < nextSeasonalEventUpdate) nextSeasonalEventUpdate = nextUpdate;
    }
    _actveSeasonalEvents = std::move(active);
    return *_actveSeasonalEvents;
}

// Returns the text from the active event with the highest priority that has the key, or an empty
// string if none has it.
std::string ZEPHApplication::GetSeasonalTemplate(const std::string& key) {
    // Starting at -1 lets priority 0 win, while an event at -1 or below is never chosen.
    int32_t bestPriority = -1;
    std::string chosen;
    for (const std::shared_ptr<SeasonalEvent>& seasonalEvent : GetActiveSeasonalEvents()) {
        // Ties go to the earlier event. With priorities 1, 3 and 3, all having the key, the second
        // is chosen and the third skipped.
        if (seasonalEvent->_priority <= bestPriority) continue;
        const auto& templates = seasonalEvent->SeasonalTemplates();
        auto found = templates.find(key);
        // An event without the key leaves bestPriority unchanged, so it cannot shut out a lower
        // one that has the key.
        if (found == templates.end()) continue;
        chosen = found->second;
        bestPriority = seasonalEvent->_priority;
    }
    return chosen;
}

// Collects from all active events in list order, ignoring priority and keeping duplicates. Empty
// texts are left out here, whereas GetSeasonalTemplate lets an empty text win by priority.
std::vector<std::string> ZEPHApplication::GetSeasonalTemplates(const std::string& key) {
    std::vector<std::string> found;
    for (const std::shared_ptr<SeasonalEvent>& seasonalEvent : GetActiveSeasonalEvents()) {
        const auto& templates = seasonalEvent->SeasonalTemplates();
        auto entry = templates.find(key);
        if (entry != templates.end() && !entry->second.empty()) found.push_back(entry->second);
    }
    return found;
}

// Ranks events as GetSeasonalTemplate does, with the earlier event winning a tie, and returns null
// if no active event has the key.
std::shared_ptr<platform::render::Sprite> ZEPHApplication::GetSeasonalSprite(const std::string& key) {
    int32_t bestPriority = -1;
    std::shared_ptr<platform::render::Sprite> chosen;
    for (const std::shared_ptr<SeasonalEvent>& seasonalEvent : GetActiveSeasonalEvents()) {
        if (seasonalEvent->_priority <= bestPriority) continue;
        const auto& sprites = seasonalEvent->SeasonalSprites();
        auto found = sprites.find(key);
        if (found == sprites.end()) continue;
        chosen = found->second;
        bestPriority = seasonalEvent->_priority;
    }
    return chosen;
}

// Priority plays no part: one active event with the key is enough, and the search stops there.
bool ZEPHApplication::IsSeasonalOfferingActive(const std::string& key) {
    for (const std::shared_ptr<SeasonalEvent>& seasonalEvent : GetActiveSeasonalEvents())
        if (seasonalEvent->SeasonalOfferings().contains(key)) return true;
    return false;
}

}  // namespace kvo::zeph
