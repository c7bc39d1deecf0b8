#pragma once
// The Vuzez Edir reward of each day of a login streak.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/daily_reward_day_bacon_vo.hpp"

namespace kvo::zeph {

class DailyRewardsDefinition : public velmo::VAbstractDataVO {
public:
    // Day 1 first.
    std::vector<std::shared_ptr<DailyRewardDayBaconVO>> StreakDayReward;
    // Multiplies the day's reward when the player watches an ad for it.
    float AdRewardMultiplier = 0.0f;

    // The Quantity of entry min(streakLength + 1, count) − 1: a streak longer than the list keeps
    // the last day's reward. An empty list (or a negative streak) fails.
    int32_t GetVuzezEdirRewardForStreakLength(int32_t streakLength) const;

    static void describe(platform::codec::json::Schema<DailyRewardsDefinition>& s);
};

}  // namespace kvo::zeph
