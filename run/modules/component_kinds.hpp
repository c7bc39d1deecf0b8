#pragma once
// The kinds of component an actor sorts through at every acquisition: renderers and modules.
// Whether a component is one depends on its class alone, so each class is cast once and the
// answer kept.
#include "platform/core/component.hpp"

namespace platform::render {
class Renderer;
}

namespace kvo::zeph {

class AbstractModule;

class ComponentKinds {
public:
    // The pointers dynamic_cast gives, or null.
    static platform::render::Renderer* AsRenderer(platform::Component* component);
    static AbstractModule* AsModule(platform::Component* component);

    // Forgets every class (as the reset hook does).
    static void Clear();
};

}  // namespace kvo::zeph
