#include "run/definitions/game_actor_definition.hpp"

namespace kvo::zeph {

void GameActorDefinition::describe(platform::codec::json::Schema<GameActorDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
}

}  // namespace kvo::zeph
