#include "run/definitions/goal_data_definition.hpp"

namespace kvo::zeph {

void GoalDataDefinition::describe(platform::codec::json::Schema<GoalDataDefinition>& s) {
    s.field("GoalRewards", &GoalDataDefinition::GoalRewards);
}

}  // namespace kvo::zeph
