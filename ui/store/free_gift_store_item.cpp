/*
 * Offers a free amount in the store that becomes claimable again after a cooldown. Create builds
 * the item and its record, and Init draws it for the first time. From then on onUpdate calls
 * Refresh about once a second, which switches the button between the claim text and the remaining
 * time. A tap checks the cooldown again, pays, restarts the cooldown and redraws before it opens
 * the dialog. The tracking record in the user data is the state that Refresh and the tap share.
 */
#include "ui/store/free_gift_store_item.hpp"

#include <exception>

#include "app/app_data.hpp"
#include "app/audio_group.hpp"
#include "app/debug/time_span_extensions.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "ui/store/abstract_store_item_vo.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

// Returns null when the template cannot be instantiated, so callers have to check the result.
FreeGiftStoreItem* FreeGiftStoreItem::Create(platform::Transform* parent) {
    auto* item = Instantiate<FreeGiftStoreItem>(TEMPLATE_ID, "FreeGiftStoreItem");
    if (!item) return nullptr;
    if (parent) item->sceneObject().transform().setParent(parent, false);
    auto record = std::make_shared<AbstractStoreItemVO>();
    // The title contains the amount, so the record receives finished text, formatted once at
    // creation.
    record->TitleKey = platform::base::format(Copy("CP_STORE_FREE_GIFT_TITLE"), Amount());
    item->Init(record);
    return item;
}

int64_t FreeGiftStoreItem::Amount() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData && appData->Store ? appData->Store->FreeVuzezEdirAmount : 0;
}

void FreeGiftStoreItem::Init(std::shared_ptr<AbstractStoreItemVO> record) {
    AbstractStoreItem::Init(std::move(record));
    Refresh();
}

void FreeGiftStoreItem::onUpdate() {
    if (IsDisposed()) return;
    if (platform::Time::time() >= nextTimerUpdate) Refresh();
}

void FreeGiftStoreItem::Refresh() {
    // Set before the user data check, so a missing user is retried once a second and not on every
    // frame.
    nextTimerUpdate = platform::Time::time() + 1.0f;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return;
    std::shared_ptr<UserData> user = app->UserData();
    if (!user->FreeGiftRewardTracking)
        user->FreeGiftRewardTracking = std::make_shared<UserFreeGiftRewardVO>();
    const UserFreeGiftRewardVO& gift = *user->FreeGiftRewardTracking;
    const platform::base::DateTime now = app->ServerTimeUTC();
    // Uses server time, so changing the device clock does not by itself alter this comparison.
    if (gift.IsRewardClaimable(now)) {
        SetButton(true, CLAIM_TEXT);
        SetPipVisible(true);
        return;
    }
    SetButton(false, TimeSpanExtensions::GetFormattedString(gift.FreeGiftAvailableDateUTC() - now));
    SetPipVisible(false);
}

void FreeGiftStoreItem::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return;
    std::shared_ptr<UserData> user = app->UserData();
    if (!user->FreeGiftRewardTracking)
        user->FreeGiftRewardTracking = std::make_shared<UserFreeGiftRewardVO>();
    const platform::base::DateTime now = app->ServerTimeUTC();
    // A tap queued in the frame the gift was taken finds it cooling down.
    if (!user->FreeGiftRewardTracking->IsRewardClaimable(now)) {
        Refresh();
        return;
    }
    // Read once, so the grant and the dialog show the same amount.
    const int64_t amount = Amount();
    // Kept as the store counts it: the free gift is earned as a daily reward.
    user->GiveVuzezEdir(amount, VuzezEdirEarnType::DAILY_REWARD);
    user->FreeGiftRewardTracking->SetFreeGiftCollected(now);
    app->PlayAudioCueOneShot(PURCHASE_CUE, AudioGroup::SFX, 1.0f);
    // Follows the collection record, so the button changes to the countdown at once instead of at
    // the next timer update.
    Refresh();
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_STORE_FREE_GIFT_REWARD_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_STORE_FREE_GIFT_REWARD_TITLE");
    // The body needs the amount filled in, so it is translated and formatted here and added as raw
    // text, unlike the header and title, which are passed as keys.
    vo->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_MODAL_STORE_FREE_GIFT_REWARD_BODY"), amount))
        ->AddVuzezEdir(amount)
        ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", [] {});
    app->ShowGenericError(vo);
}

}  // namespace kvo::zeph
