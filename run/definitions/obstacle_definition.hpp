#pragma once
// A track obstacle.
#include <cstdint>

#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class ObstacleDefinition : public AbstractActorDefinition {
public:
    // Damage to the character, and to a minion, that runs into it.
    int32_t Damage = 0;

    static void describe(platform::codec::json::Schema<ObstacleDefinition>& s);
};

}  // namespace kvo::zeph
