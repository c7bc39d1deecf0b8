#include "framework/util/range.hpp"

#include <cmath>

#include "framework/util/math_util.hpp"
#include "framework/util/mersenne_twister.hpp"
#include "platform/base/format.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"

namespace velmo::util {

float Range::Size() const {
    return std::fabs(B - A);
}

std::string Range::ToString() const {
    return platform::base::format("[{0}, {1}]", A, B);
}

float Range::Lerp(float t) const {
    return A + (B - A) * t;
}

float Range::LerpClamped(float t) const {
    return A + platform::clamp01(t) * (B - A);
}

float Range::InverseLerp(float value) const {
    const double span = static_cast<double>(B) - static_cast<double>(A);
    if (span == 0.0) return 0.0f;
    return static_cast<float>((static_cast<double>(value) - static_cast<double>(A)) / span);
}

float Range::InverseLerpClamped(float value) const {
    if (A == B) return 0.0f;
    return platform::clamp01((value - A) / (B - A));
}

float Range::Wrap(float value) const {
    return A + MathUtil::Mod(value - A, B - A);
}

float Range::GetRandomValue() const {
    return platform::random().range(Min(), Max());
}

float Range::GetRandomValue(MersenneTwister& rng) const {
    return Min() + (Max() - Min()) * rng.GenerateFloat();
}

}  // namespace velmo::util
