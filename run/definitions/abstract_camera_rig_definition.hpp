#pragma once
// Base of the camera rig modes: field of view and transition speed.
#include "run/definitions/abstract_actor_definition.hpp"

namespace kvo::zeph {

class AbstractCameraRigDefinition : public AbstractActorDefinition {
public:
    // Degrees.
    float VerticalFOV = 0.0f;
    float TransitionSpeed = 1.0f;

    static void describe(platform::codec::json::Schema<AbstractCameraRigDefinition>& s);

protected:
    AbstractCameraRigDefinition() = default;
};

}  // namespace kvo::zeph
