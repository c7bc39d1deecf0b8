/*
 * Sets the ad multiplier and builds a seven-day streak whose reward grows by the same step each
 * day.
 */
#include "content/populate_daily_rewards_data.hpp"

#include <memory>
#include <vector>

#include "run/definitions/daily_rewards_definition.hpp"

namespace kvo::zeph {

void PopulateDailyRewardsData::Populate(DailyRewardsDefinition& target) {
    target.AdRewardMultiplier = 1.5f;
    std::vector<std::shared_ptr<DailyRewardDayBaconVO>> streak;
    for (int32_t day = 1; day <= 7; ++day) {
        auto entry = std::make_shared<DailyRewardDayBaconVO>();
        entry->Day = day;
        // Day 1 gives 100, day 4 gives 400 and day 7 gives 700.
        entry->SetQuantity(day * 100);
        streak.push_back(entry);
    }
    // Assigned whole, so a second call doesn't double the days.
    target.StreakDayReward = std::move(streak);
}

}  // namespace kvo::zeph
