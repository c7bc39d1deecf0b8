#include "run/constants/physics_layer_constants.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/physics_system.hpp"

namespace kvo::zeph {

bool PhysicsLayerConstants::HasRule(ActorType reporter, ActorType other) {
    using A = ActorType;
    switch (reporter) {
        case A::WEAPON:
            return other == A::MINION || other == A::BOSS;
        case A::BOMB:
            return other != A::CHARACTER;
        case A::BOSS_COLLISION_RIG:
            return other == A::MINION || other == A::CHARACTER;
        case A::PICKUP:
            return other == A::CHARACTER || other == A::BOSS || other == A::MINION || other == A::PROJECTILE;
        case A::OBSTACLE:
        case A::DANGER:
            return other == A::CHARACTER;
        case A::MINION:
            return other == A::CHARACTER || other == A::BOSS || other == A::OBSTACLE || other == A::DANGER ||
                   other == A::MINION;
        case A::PROJECTILE:
            return other == A::MINION || other == A::CHARACTER;
        default:
            return false;
    }
}

bool PhysicsLayerConstants::KindsCollide(ActorType a, ActorType b) {
    return HasRule(a, b) || HasRule(b, a);
}

void PhysicsLayerConstants::ApplyLayerCollisions() {
    for (int i = 0; i < ACTOR_LAYER_COUNT; ++i) {
        const int layer = FIRST_ACTOR_LAYER + i;
        for (int other = 0; other < platform::physics::kLayerCount; ++other) {
            const int j = other - FIRST_ACTOR_LAYER;
            const bool isActorLayer = j >= 0 && j < ACTOR_LAYER_COUNT;
            platform::physics::setLayerCollision(layer, other,
                                                 isActorLayer && KindsCollide(ActorType(i), ActorType(j)));
        }
    }
}

void PhysicsLayerConstants::ApplyLayer(platform::Object& object, ActorType type) {
    object.setLayer(LayerFor(type));
    for (platform::Transform* child : object.transform().children())
        if (child) ApplyLayer(child->object(), type);
}

}  // namespace kvo::zeph
