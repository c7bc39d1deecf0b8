#pragma once
// A float range with two ends in either order (A may be larger than B).
#include <string>

namespace velmo::util {

class MersenneTwister;

struct Range {
    float A = 0.0f;
    float B = 0.0f;

    constexpr Range() = default;
    constexpr Range(float a, float b) : A(a), B(b) {}

    constexpr float Min() const { return A < B ? A : B; }
    constexpr float Max() const { return A < B ? B : A; }
    float Size() const;

    // "[A, B]" in the default float form; A first even when it is the larger end.
    std::string ToString() const;

    // A + (B − A) × t, t not clamped.
    float Lerp(float t) const;
    float LerpClamped(float t) const;
    // (value − A) / (B − A), not clamped; 0 when B − A is 0.
    float InverseLerp(float value) const;
    float InverseLerpClamped(float value) const;
    // A + Mod(value − A, B − A).
    float Wrap(float value) const;

    // The engine generator's float draw between Min and Max, both ends included.
    float GetRandomValue() const;
    // Min + (Max − Min) × rng.GenerateFloat(): Max only when Min equals Max.
    float GetRandomValue(MersenneTwister& rng) const;

    friend constexpr bool operator==(const Range&, const Range&) = default;
};

}  // namespace velmo::util
