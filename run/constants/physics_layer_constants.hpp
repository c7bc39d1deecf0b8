#pragma once
// The physics layers of the run: one per actor kind. Only the pairs for which the contact
// table has a rule touch each other; the bomb and the thrown weapon never meet the character.
#include "run/constants/actor_type.hpp"

namespace platform {
class Object;
}

namespace kvo::zeph {

class PhysicsLayerConstants {
public:
    PhysicsLayerConstants() = delete;

    static constexpr int FIRST_ACTOR_LAYER = 8;
    static constexpr int ACTOR_LAYER_COUNT = int(ActorType::EFFECT) + 1;

    static constexpr int LayerFor(ActorType type) { return FIRST_ACTOR_LAYER + int(type); }
    // Whether the contact table has a rule for an actor of `reporter` touching one of `other`.
    static bool HasRule(ActorType reporter, ActorType other);
    // Whether the two kinds' layers touch: a rule with either as the reporter.
    static bool KindsCollide(ActorType a, ActorType b);

    // Sets the engine's layer matrix for the actor layers; the other layers' pairs stay.
    static void ApplyLayerCollisions();
    // Puts the object and everything below it on the kind's layer.
    static void ApplyLayer(platform::Object& object, ActorType type);
};

}  // namespace kvo::zeph
