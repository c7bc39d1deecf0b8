#pragma once
// The daily-reward streak: when it started, the last collection and its length. Times are kept as
// Unix seconds (0, the epoch, means never); a change asks for a local save and a cloud sync.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class UserDailyRewardVO : public velmo::VAbstractDataVO {
public:
    // The longest gap between two collections that keeps a streak (48 hours).
    static constexpr int64_t THRESHOLD_SECONDS = 172800;

    platform::base::DateTime StreakStartDateUTC() const;
    void SetStreakStartDateUTC(platform::base::DateTime value);
    platform::base::DateTime LastCollectedDayUTC() const;
    void SetLastCollectedDayUTC(platform::base::DateTime value);
    int32_t StreakLength() const { return m_StreakLength; }
    void SetStreakLength(int32_t value);

    // The last collection plus THRESHOLD_SECONDS.
    platform::base::DateTime StreakExpirationDayUTC() const;

    // Start and last collection back to the epoch, the length to 0.
    void SetMissedStreak();
    // Starts the streak when none runs, records the collection and lengthens the streak by one.
    void SetDailyRewardCollected(platform::base::DateTime serverTimeUTC);
    // At most THRESHOLD_SECONDS since the last collection (never with either time at the epoch).
    bool IsStreakStillValid(platform::base::DateTime serverTimeUTC) const;
    // The last collection fell on the same local calendar day as the given time.
    bool HasReceivedTodaysReward(platform::base::DateTime serverTimeUTC) const;

    static void describe(platform::codec::json::Schema<UserDailyRewardVO>& s);

private:
    int64_t m_StreakStartDataUTC = 0;
    int64_t m_LastCollectedDayUTC = 0;
    int32_t m_StreakLength = 0;
};

}  // namespace kvo::zeph
