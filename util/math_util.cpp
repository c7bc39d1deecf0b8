/*
 * Computes its results from the arguments alone, taking angles in degrees and converting them for
 * the radian-based standard functions.
 */
#include "util/math_util.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

// For example, 60 degrees at a ratio of 2 gives tan(30°) × 2 = 1.155, hence about 98.2 degrees.
float MathUtil::FlipFieldOfView(float fieldOfView, float aspectRatio) {
    return 2.0f * std::atan(std::tan(fieldOfView * 0.5f * kDegToRad) * aspectRatio) * kRadToDeg;
}

float MathUtil::GetVolumeRelativeToActors(const platform::Component& source,
                                          const platform::Component& target, float maxDistance,
                                          float minVolume, float attenuation) {
    const platform::Vec3 delta = source.transform().position() - target.transform().position();
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // With the defaults, a distance of 20 gives t = 0.5 and a volume of 0.25 + 0.75 × 0.354, about
    // 0.52.
    const float t = maxDistance == 0.0f ? 0.0f : std::clamp(distance / maxDistance, 0.0f, 1.0f);
    return minVolume + (1.0f - minVolume) * std::pow(1.0f - t, attenuation);
}

}  // namespace kvo::zeph
