#include "run/definitions/camera_rig_free_definition.hpp"

namespace kvo::zeph {

void CameraRigFreeDefinition::describe(platform::codec::json::Schema<CameraRigFreeDefinition>& s) {
    s.inherit<AbstractCameraRigDefinition>();
    s.field("TrackTargetVirtualX", &CameraRigFreeDefinition::TrackTargetVirtualX);
    s.field("HoldCameraPosition", &CameraRigFreeDefinition::HoldCameraPosition);
    s.field("VirtualPosition", &CameraRigFreeDefinition::VirtualPosition);
    s.field("TargetVirtualOffset", &CameraRigFreeDefinition::TargetVirtualOffset);
}

}  // namespace kvo::zeph
