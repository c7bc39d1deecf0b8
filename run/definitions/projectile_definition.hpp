#pragma once
// A projectile fired by the boss or a minion.
#include <cstdint>

#include "run/constants/actor_type.hpp"
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class ProjectileDefinition : public AbstractActorDefinition {
public:
    // Damage on hit, before the spawn modifier's factor.
    int32_t Damage = 0;
    // Speed relative to the character's initial speed, before spawn and difficulty factors.
    float SpeedModifierRelativeToCharacter = 0.0f;
    // Who fired it.
    ActorType OriginatingActorType = ActorType::CHARACTER;

    static void describe(platform::codec::json::Schema<ProjectileDefinition>& s);
};

}  // namespace kvo::zeph
