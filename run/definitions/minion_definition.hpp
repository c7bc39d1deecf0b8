#pragma once
// A minion kind ("minion_goomba" walker, "minion_flyer", "minion_jumper").
#include <cstdint>

#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class MinionDefinition : public AbstractActorDefinition {
public:
    int32_t TotalHitPoints = 0;
    // Damage to the character on contact.
    int32_t ContactDamage = 0;
    // Speed relative to the character's initial speed, before spawn and difficulty factors.
    float SpeedModifierRelativeToCharacter = 0.0f;
    // Awarded for a kill.
    int32_t RewardedExperiencePoints = 0;
    int32_t RewardedVuzezEdir = 0;

    static void describe(platform::codec::json::Schema<MinionDefinition>& s);
};

}  // namespace kvo::zeph
