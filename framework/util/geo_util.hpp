#pragma once
// Great-circle distances on the mean Earth sphere. Angles in degrees, longitude first.
namespace velmo::util {

class GeoUtil {
public:
    static constexpr double MEAN_EARTH_RADIUS_METERS = 6371000.0;

    // The central angle in radians between the two points (haversine, single precision).
    static float LatLongToAngularDistance(float lon1, float lat1, float lon2, float lat2);
    // The central angle times MEAN_EARTH_RADIUS_METERS.
    static double LatLongToMeters(float lon1, float lat1, float lon2, float lat2);
};

}  // namespace velmo::util
