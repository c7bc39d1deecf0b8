#pragma once
// The game's formulas: a camera's field of view along the other axis, and a volume that falls
// with the distance between two actors. Apart from the framework's class of the same name.
namespace platform {
class Component;
}

namespace kvo::zeph {

class MathUtil {
public:
    MathUtil() = delete;

    // 2 × atan(tan(fieldOfView / 2) × aspectRatio), in degrees: width over height turns a
    // vertical angle into the horizontal one, its inverse back.
    static float FlipFieldOfView(float fieldOfView, float aspectRatio);
    // minVolume + (1 − minVolume) × (1 − t)^attenuation, t the distance between the two actors'
    // positions over maxDistance, held in 0..1 (0 when maxDistance is 0).
    static float GetVolumeRelativeToActors(const platform::Component& source,
                                           const platform::Component& target, float maxDistance = 40.0f,
                                           float minVolume = 0.25f, float attenuation = 1.5f);
};

}  // namespace kvo::zeph
