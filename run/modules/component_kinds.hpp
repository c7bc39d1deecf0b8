#pragma once
// The kinds of component the run sorts through at every acquisition and contact: renderers,
// modules, colliders and actors. Whether a component is one depends on its class alone, so each
// class is cast once and the answer kept.
#include "platform/core/component.hpp"

namespace platform {
class Object;
}
namespace platform::physics {
class Collider;
}
namespace platform::render {
class Renderer;
}

namespace kvo::zeph {

class AbstractActor;
class AbstractModule;

class ComponentKinds {
public:
    // The pointers dynamic_cast gives, or null.
    static platform::render::Renderer* AsRenderer(platform::Component* component);
    static AbstractModule* AsModule(platform::Component* component);
    static platform::physics::Collider* AsCollider(platform::Component* component);
    static AbstractActor* AsActor(platform::Component* component);

    // What object.get<AbstractActor>() and object.getInChildren<Collider>() find.
    static AbstractActor* ActorOn(const platform::Object& object);
    static platform::physics::Collider* FirstColliderInChildren(const platform::Object& object);

    // Forgets every class (as the reset hook does).
    static void Clear();
};

}  // namespace kvo::zeph
