#pragma once
// Whether the store holds something free right now: the free Vuzez Edir gift (every 8 hours) or
// the rewarded-ad Ink after its cool-down. Times are the application's server time, compared in
// local time.
#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class AdStoreItemVO;

class StoreClaimUtil {
public:
    StoreClaimUtil() = delete;

    static constexpr const char* FREE_INK_AD_ID = "store_watch_ink";

    // False until the application, the player's data and the app content are there.
    static bool HasClaimableFreeReward();
    static bool IsFreeVuzezEdirClaimable();
    // False without the catalogue's free-Ink ad record.
    static bool IsFreeInkClaimable();
    // Zero when never watched or when nothing remains.
    static platform::base::TimeSpan GetAdCooldownRemaining(const AdStoreItemVO& vo);
};

}  // namespace kvo::zeph
