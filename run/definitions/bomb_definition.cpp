#include "run/definitions/bomb_definition.hpp"

namespace kvo::zeph {

void BombDefinition::describe(platform::codec::json::Schema<BombDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
}

}  // namespace kvo::zeph
