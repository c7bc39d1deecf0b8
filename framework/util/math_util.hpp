#pragma once
// Wrapping modulo, range mapping and plane geometry.
#include <concepts>
#include <cstdint>

#include "framework/util/int_range.hpp"
#include "framework/util/range.hpp"
#include "platform/math/vector.hpp"

namespace velmo::util {

// A ray-cast hit as the plane through its point with its surface normal.
template <typename H>
concept PlaneHit = requires(const H& hit) {
    { hit.point } -> std::convertible_to<platform::Vec3>;
    { hit.normal } -> std::convertible_to<platform::Vec3>;
};

class MathUtil {
public:
    MathUtil() = delete;

    // value − floor(value / divisor) × divisor: the sign of the divisor; 0 when divisor is 0.
    static float Mod(float value, float divisor);
    // value − divisor × floor((float)value / (float)divisor); 0 when divisor is 0.
    static int32_t Mod(int32_t value, int32_t divisor);

    // a + Mod(value − a, b − a); a when b equals a.
    static float Wrap(float value, float a, float b);
    static float Wrap(float value, const Range& range);
    static int32_t Wrap(int32_t value, int32_t a, int32_t b);
    static int32_t Wrap(int32_t value, const IntRange& range);

    // targetRangeA + (targetRangeB − targetRangeA) × t with t from the source ends (in double
    // precision, not clamped; 0 when the source ends are equal).
    static float Map(float value, float originalRangeA, float originalRangeB, float targetRangeA,
                     float targetRangeB);
    static float Map(float value, const Range& originalRange, const Range& targetRange);

    template <PlaneHit H>
    static bool TryGetThreePlaneIntersectionPoint(const H& planeOne, const H& planeTwo, const H& planeThree,
                                                  platform::Vec3& intersectionPoint,
                                                  float determinantMinimum = 0.01f) {
        return TryGetThreePlaneIntersectionPoint(planeOne.point, planeOne.normal, planeTwo.point,
                                                 planeTwo.normal, planeThree.point, planeThree.normal,
                                                 intersectionPoint, determinantMinimum);
    }
    // True and the point common to the three planes, or false and the zero vector when
    // |N1 · (N2 × N3)| is 0 or below min(|determinantMinimum|, 1).
    static bool TryGetThreePlaneIntersectionPoint(platform::Vec3 planeOnePoint, platform::Vec3 planeOneNormal,
                                                  platform::Vec3 planeTwoPoint, platform::Vec3 planeTwoNormal,
                                                  platform::Vec3 planeThreePoint,
                                                  platform::Vec3 planeThreeNormal,
                                                  platform::Vec3& intersectionPoint,
                                                  float determinantMinimum = 0.01f);
    static bool DoThreePlanesIntersectAtOnePoint(platform::Vec3 planeOneNormal, platform::Vec3 planeTwoNormal,
                                                 platform::Vec3 planeThreeNormal,
                                                 float determinantMinimum = 0.01f);
    // |N1 × N2| below min(|magnitudeMinimum|, 1), or exactly 0.
    static bool ArePlanesParallel(platform::Vec3 planeOneNormal, platform::Vec3 planeTwoNormal,
                                  float magnitudeMinimum = 0.0f);

private:
    static bool DoThreePlanesIntersectAtOnePoint(platform::Vec3 planeOneNormal, platform::Vec3 planeTwoNormal,
                                                 platform::Vec3 planeThreeNormal, float determinantMinimum,
                                                 float& determinantMagnitude);
};

}  // namespace velmo::util
