#pragma once
// A camera placed freely in track space, looking at an offset from its target.
#include "run/definitions/abstract_camera_rig_definition.hpp"
#include "run/definitions/json_vector3.hpp"

namespace kvo::zeph {

class CameraRigFreeDefinition : public AbstractCameraRigDefinition {
public:
    // Follow the target's lateral position.
    bool TrackTargetVirtualX = false;
    // Keep the camera where it is.
    bool HoldCameraPosition = false;
    // The camera's position in track space.
    JsonVector3 VirtualPosition;
    // Offset of the look-at point from the target.
    JsonVector3 TargetVirtualOffset;

    CameraRigFreeDefinition() { TransitionSpeed = 1.0f; }

    static void describe(platform::codec::json::Schema<CameraRigFreeDefinition>& s);
};

}  // namespace kvo::zeph
