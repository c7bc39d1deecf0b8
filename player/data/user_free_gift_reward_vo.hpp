#pragma once
// The free-gift timer: the last collection as Unix seconds (0, the epoch, means never); a change
// asks for a local save and a cloud sync.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class UserFreeGiftRewardVO : public velmo::VAbstractDataVO {
public:
    // The wait between two gifts (8 hours).
    static constexpr int64_t THRESHOLD_SECONDS = 28800;

    platform::base::DateTime LastCollectedUTC() const;
    void SetLastCollectedUTC(platform::base::DateTime value);

    // The last collection plus THRESHOLD_SECONDS.
    platform::base::DateTime FreeGiftAvailableDateUTC() const;

    void SetFreeGiftCollected(platform::base::DateTime serverTimeUTC);
    void SetGiftCollected(platform::base::DateTime serverTimeUTC);
    // Never collected, or more than THRESHOLD_SECONDS since the last collection (in local time).
    bool IsRewardClaimable(platform::base::DateTime serverTimeUTC) const;

    static void describe(platform::codec::json::Schema<UserFreeGiftRewardVO>& s);

private:
    int64_t m_LastCollectedUTC = 0;
};

}  // namespace kvo::zeph
