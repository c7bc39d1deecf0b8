#pragma once
// The ability bomb.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class BombDefinition : public AbstractActorDefinition {
public:
    static void describe(platform::codec::json::Schema<BombDefinition>& s);
};

}  // namespace kvo::zeph
