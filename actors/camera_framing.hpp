#pragma once
// Where the rig's camera sits to frame a look point.
#include "platform/math/vector.hpp"

namespace kvo::zeph {

struct CameraFraming {
    platform::Vec3 CameraPoint{0.0f};
    // The look point is far enough from the camera point to turn toward.
    bool Turns = false;
};

// From the rig point, the look direction turns toward world up by acos(offsetY / its length) in the
// vertical plane that holds it; the camera sits offsetZ beyond the point offsetY along that, seen
// from the look point. Lengths below minDistance count as none: the camera then stays on the rig.
CameraFraming FrameCamera(platform::Vec3 rig, platform::Vec3 look, float offsetY, float offsetZ,
                          float minDistance);

}  // namespace kvo::zeph
