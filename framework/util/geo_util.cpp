#include "framework/util/geo_util.hpp"

#include <cmath>
#include <numbers>

namespace velmo::util {

namespace {
constexpr float DEG_TO_RAD = static_cast<float>(std::numbers::pi / 180.0);

float squared(float v) {
    return v * v;
}
}  // namespace

float GeoUtil::LatLongToAngularDistance(float lon1, float lat1, float lon2, float lat2) {
    const float phi1 = lat1 * DEG_TO_RAD;
    const float phi2 = lat2 * DEG_TO_RAD;
    const float lambda1 = lon1 * DEG_TO_RAD;
    const float lambda2 = lon2 * DEG_TO_RAD;
    const float h = squared(std::sin((phi2 - phi1) / 2.0f)) +
                    std::cos(phi1) * std::cos(phi2) * squared(std::sin((lambda2 - lambda1) / 2.0f));
    return 2.0f * std::atan2(std::sqrt(h), std::sqrt(1.0f - h));
}

double GeoUtil::LatLongToMeters(float lon1, float lat1, float lon2, float lat2) {
    return static_cast<double>(LatLongToAngularDistance(lon1, lat1, lon2, lat2)) * MEAN_EARTH_RADIUS_METERS;
}

}  // namespace velmo::util
