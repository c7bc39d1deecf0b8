#pragma once
// Speed along the track that meets a moving target after a given time.

namespace kvo::zeph {

class SpeedUtils {
public:
    // (targetZ − sourceZ) / travelTime + targetSpeed; travelTime is positive.
    static float CalculateSpeedToReachTarget(float sourceZ, float targetZ, float targetSpeed,
                                             float travelTime) {
        return (targetZ - sourceZ) / travelTime + targetSpeed;
    }
};

}  // namespace kvo::zeph
