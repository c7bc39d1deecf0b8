#pragma once
// The projection parameter of a point on the line through two points.
#include "platform/math/math_util.hpp"
#include "platform/math/vector.hpp"

namespace velmo::util {

class VectorUtil {
public:
    VectorUtil() = delete;

    // ((value − a) · (b − a)) / ((b − a) · (b − a)): 0 at a, 1 at b, not clamped.
    static float InverseLerp(platform::Vec3 a, platform::Vec3 b, platform::Vec3 value) {
        const platform::Vec3 ab = b - a;
        return platform::dot(value - a, ab) / platform::dot(ab, ab);
    }
};

}  // namespace velmo::util
