#include "run/definitions/daily_rewards_definition.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kvo::zeph {

int32_t DailyRewardsDefinition::GetVuzezEdirRewardForStreakLength(int32_t streakLength) const {
    const int64_t index = std::min<int64_t>(int64_t(streakLength) + 1, int64_t(StreakDayReward.size())) - 1;
    if (index < 0 || !StreakDayReward[size_t(index)]) {
        throw std::out_of_range("Index was out of range: no streak day reward at index " +
                                std::to_string(index));
    }
    return StreakDayReward[size_t(index)]->Quantity();
}

void DailyRewardsDefinition::describe(platform::codec::json::Schema<DailyRewardsDefinition>& s) {
    s.field("StreakDayReward", &DailyRewardsDefinition::StreakDayReward);
    s.field("AdRewardMultiplier", &DailyRewardsDefinition::AdRewardMultiplier);
}

}  // namespace kvo::zeph
