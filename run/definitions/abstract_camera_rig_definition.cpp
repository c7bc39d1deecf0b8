#include "run/definitions/abstract_camera_rig_definition.hpp"

namespace kvo::zeph {

void AbstractCameraRigDefinition::describe(platform::codec::json::Schema<AbstractCameraRigDefinition>& s) {
    s.inherit<AbstractActorDefinition>();
    s.field("VerticalFOV", &AbstractCameraRigDefinition::VerticalFOV);
    s.field("TransitionSpeed", &AbstractCameraRigDefinition::TransitionSpeed);
}

}  // namespace kvo::zeph
