#pragma once
// A track danger.
#include <cstdint>

#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class DangerDefinition : public AbstractActorDefinition {
public:
    // Damage to the character, and to a minion, that runs into it.
    int32_t Damage = 0;

    static void describe(platform::codec::json::Schema<DangerDefinition>& s);
};

}  // namespace kvo::zeph
