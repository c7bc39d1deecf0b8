#include "framework/util/int_range.hpp"

#include <limits>

#include "framework/util/math_util.hpp"
#include "framework/util/mersenne_twister.hpp"
#include "platform/base/format.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"

namespace velmo::util {

IntRange::IntRange(const Range& range)
    : A(platform::toIntSaturated(range.A)), B(platform::toIntSaturated(range.B)) {}

int32_t IntRange::Size() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Max()) - static_cast<uint32_t>(Min()));
}

std::string IntRange::ToString() const {
    return platform::base::format("[{0}, {1}]", A, B);
}

int32_t IntRange::Wrap(int32_t value) const {
    return MathUtil::Wrap(value, A, B);
}

int32_t IntRange::GetRandomValue() const {
    const int32_t min = Min();
    const int32_t max = Max();
    if (max < std::numeric_limits<int32_t>::max()) return platform::random().range(min, max + 1);
    // Max + 1 does not exist: draw over the same count of values one lower, then shift up.
    if (min > std::numeric_limits<int32_t>::min()) return platform::random().range(min - 1, max) + 1;
    return static_cast<int32_t>(platform::random().next());
}

int32_t IntRange::GetRandomValue(MersenneTwister& rng) const {
    return rng.GenerateIntInRange(Min(), Max());
}

}  // namespace velmo::util
