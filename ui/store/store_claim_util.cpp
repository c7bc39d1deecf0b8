/*
 * Answers whether the player has something free to collect, either the gift tracked in the player
 * data or the ad whose cool-down has run out. The checks only read state, and each looks up the
 * application anew, so they can be called at any time.
 */
#include "ui/store/store_claim_util.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/clock.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "ui/store/ad_store_item_vo.hpp"
#include "ui/store/store_data.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph {

using platform::base::DateTime;
using platform::base::TimeSpan;

bool StoreClaimUtil::HasClaimableFreeReward() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The player data check matters for the ink test, since the cool-down reads as zero without
    // that data and zero means claimable.
    if (!app || !app->UserDataIsInitialized() || !app->AppData()) return false;
    return IsFreeVuzezEdirClaimable() || IsFreeInkClaimable();
}

bool StoreClaimUtil::IsFreeVuzezEdirClaimable() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return false;
    auto gift = app->UserData()->FreeGiftRewardTracking;
    return gift && gift->IsRewardClaimable(app->ServerTimeUTC());
}

bool StoreClaimUtil::IsFreeInkClaimable() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    if (!appData || !appData->Store) return false;
    std::shared_ptr<AdStoreItemVO> ad = appData->Store->GetAdStoreItemByID(FREE_INK_AD_ID);
    // A cool-down of exactly zero is claimable, and an ad missing from the store data is not.
    return ad && GetAdCooldownRemaining(*ad) <= TimeSpan();
}

TimeSpan StoreClaimUtil::GetAdCooldownRemaining(const AdStoreItemVO& vo) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->UserDataIsInitialized()) return TimeSpan();
    const DateTime last = app->UserData()->GetLastWatchedAdTime(vo.ID);
    // An ad never watched has the default time and so no cool-down; returning here also keeps that
    // value out of the conversion below.
    if (DateTimeUtil::IsDateTimeDefaultValue(last)) return TimeSpan();
    const platform::Clock& clock = platform::clock();
    // Both times pass through the same local conversion before they are subtracted. A watch 100 s
    // ago with a threshold of 300 leaves 200 s.
    const TimeSpan remaining =
        clock.toLocal(last).addSeconds(vo.ThresholdUntilNextWatch) - clock.toLocal(app->ServerTimeUTC());
    // Negative results become zero, so callers can show the value without checking its sign.
    return remaining > TimeSpan() ? remaining : TimeSpan();
}

}  // namespace kvo::zeph
