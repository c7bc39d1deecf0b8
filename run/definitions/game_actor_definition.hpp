#pragma once
// The game actor (id "game_actor").
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class GameActorDefinition : public AbstractActorDefinition {
public:
    static void describe(platform::codec::json::Schema<GameActorDefinition>& s);
};

}  // namespace kvo::zeph
