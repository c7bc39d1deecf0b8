#include "run/definitions/camera_rig_pivot_definition.hpp"

namespace kvo::zeph {

void CameraRigPivotDefinition::describe(platform::codec::json::Schema<CameraRigPivotDefinition>& s) {
    s.inherit<AbstractCameraRigDefinition>();
    s.field("Pitch", &CameraRigPivotDefinition::Pitch);
    s.field("FocusLineWidth", &CameraRigPivotDefinition::FocusLineWidth);
    s.field("TargetVirtualZOffset", &CameraRigPivotDefinition::TargetVirtualZOffset);
    s.field("Pivot", &CameraRigPivotDefinition::Pivot);
}

}  // namespace kvo::zeph
