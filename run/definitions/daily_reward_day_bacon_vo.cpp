#include "run/definitions/daily_reward_day_bacon_vo.hpp"

namespace kvo::zeph {

void DailyRewardDayBaconVO::describe(platform::codec::json::Schema<DailyRewardDayBaconVO>& s) {
    s.field("Day", &DailyRewardDayBaconVO::Day);
    s.property("Quantity", &DailyRewardDayBaconVO::Quantity, &DailyRewardDayBaconVO::SetQuantity);
}

}  // namespace kvo::zeph
