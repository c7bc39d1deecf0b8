#include "framework/util/math_util.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/math_util.hpp"

namespace velmo::util {

using platform::Vec3;

namespace {
// Two's-complement arithmetic, as unchecked 32-bit integers behave.
int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
float limit(float minimum) {
    return std::min(std::fabs(minimum), 1.0f);
}
}  // namespace

float MathUtil::Mod(float value, float divisor) {
    if (divisor == 0.0f) return 0.0f;
    return value - std::floor(value / divisor) * divisor;
}

int32_t MathUtil::Mod(int32_t value, int32_t divisor) {
    if (divisor == 0) return 0;
    const float quotient = static_cast<float>(value) / static_cast<float>(divisor);
    const int32_t q = platform::toIntSaturated(std::floor(quotient));
    return wrapSub(value, wrapMul(divisor, q));
}

float MathUtil::Wrap(float value, float a, float b) {
    return a + Mod(value - a, b - a);
}

float MathUtil::Wrap(float value, const Range& range) {
    return Wrap(value, range.A, range.B);
}

int32_t MathUtil::Wrap(int32_t value, int32_t a, int32_t b) {
    return wrapAdd(a, Mod(wrapSub(value, a), wrapSub(b, a)));
}

int32_t MathUtil::Wrap(int32_t value, const IntRange& range) {
    return Wrap(value, range.A, range.B);
}

float MathUtil::Map(float value, float originalRangeA, float originalRangeB, float targetRangeA,
                    float targetRangeB) {
    const double span = static_cast<double>(originalRangeB) - static_cast<double>(originalRangeA);
    const float t =
        span == 0.0 ? 0.0f : static_cast<float>((static_cast<double>(value) - originalRangeA) / span);
    return targetRangeA + (targetRangeB - targetRangeA) * t;
}

float MathUtil::Map(float value, const Range& originalRange, const Range& targetRange) {
    return Map(value, originalRange.A, originalRange.B, targetRange.A, targetRange.B);
}

bool MathUtil::TryGetThreePlaneIntersectionPoint(Vec3 planeOnePoint, Vec3 planeOneNormal, Vec3 planeTwoPoint,
                                                 Vec3 planeTwoNormal, Vec3 planeThreePoint,
                                                 Vec3 planeThreeNormal, Vec3& intersectionPoint,
                                                 float determinantMinimum) {
    intersectionPoint = Vec3(0.0f);
    const Vec3 twoThree = platform::cross(planeTwoNormal, planeThreeNormal);
    const float determinant = platform::dot(planeOneNormal, twoThree);
    if (determinant == 0.0f || std::fabs(determinant) < limit(determinantMinimum)) return false;
    const float d1 = platform::dot(planeOneNormal, planeOnePoint);
    const float d2 = platform::dot(planeTwoNormal, planeTwoPoint);
    const float d3 = platform::dot(planeThreeNormal, planeThreePoint);
    intersectionPoint = (d1 * twoThree + d2 * platform::cross(planeThreeNormal, planeOneNormal) +
                         d3 * platform::cross(planeOneNormal, planeTwoNormal)) /
                        determinant;
    return true;
}

bool MathUtil::DoThreePlanesIntersectAtOnePoint(Vec3 planeOneNormal, Vec3 planeTwoNormal,
                                                Vec3 planeThreeNormal, float determinantMinimum) {
    float magnitude = 0.0f;
    return DoThreePlanesIntersectAtOnePoint(planeOneNormal, planeTwoNormal, planeThreeNormal,
                                            determinantMinimum, magnitude);
}

bool MathUtil::DoThreePlanesIntersectAtOnePoint(Vec3 planeOneNormal, Vec3 planeTwoNormal,
                                                Vec3 planeThreeNormal, float determinantMinimum,
                                                float& determinantMagnitude) {
    const float determinant =
        platform::dot(planeOneNormal, platform::cross(planeTwoNormal, planeThreeNormal));
    determinantMagnitude = std::fabs(determinant);
    return determinant != 0.0f && determinantMagnitude >= limit(determinantMinimum);
}

bool MathUtil::ArePlanesParallel(Vec3 planeOneNormal, Vec3 planeTwoNormal, float magnitudeMinimum) {
    const float magnitude = platform::magnitude(platform::cross(planeOneNormal, planeTwoNormal));
    return magnitude == 0.0f || magnitude < limit(magnitudeMinimum);
}

}  // namespace velmo::util
