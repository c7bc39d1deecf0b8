#include "run/definitions/obstacle_definition.hpp"

namespace kvo::zeph {

void ObstacleDefinition::describe(platform::codec::json::Schema<ObstacleDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("Damage", &ObstacleDefinition::Damage);
}

}  // namespace kvo::zeph
