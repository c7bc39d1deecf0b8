#pragma once
// A camera on a pivot, pitched to keep a focus line in view.
#include "run/definitions/abstract_camera_rig_definition.hpp"
#include "run/definitions/json_vector3.hpp"

namespace kvo::zeph {

class CameraRigPivotDefinition : public AbstractCameraRigDefinition {
public:
    // Degrees.
    float Pitch = 0.0f;
    // The width that must stay in view at the focus line.
    float FocusLineWidth = 0.0f;
    float TargetVirtualZOffset = 0.0f;
    // The pivot's position (its height and depth are used).
    JsonVector3 Pivot;

    CameraRigPivotDefinition() { TransitionSpeed = 1.0f; }

    static void describe(platform::codec::json::Schema<CameraRigPivotDefinition>& s);
};

}  // namespace kvo::zeph
