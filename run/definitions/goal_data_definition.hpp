#pragma once
// The reward of each episode goal.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace kvo::zeph {

class GoalDataDefinition : public velmo::VAbstractDataVO {
public:
    // Goal id ("goal_win", "goal_vuzez_edir", "goal_no_damage") → reward.
    platform::base::OrderedMap<std::string, int32_t> GoalRewards;

    static void describe(platform::codec::json::Schema<GoalDataDefinition>& s);
};

}  // namespace kvo::zeph
