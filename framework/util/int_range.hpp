#pragma once
// An integer range with two ends in either order; every operation includes both ends.
#include <cstdint>
#include <string>

#include "framework/util/range.hpp"

namespace velmo::util {

class MersenneTwister;

struct IntRange {
    int32_t A = 0;
    int32_t B = 0;

    constexpr IntRange() = default;
    constexpr IntRange(int32_t a, int32_t b) : A(a), B(b) {}
    // Each end truncated toward zero (saturating; NaN gives 0).
    explicit IntRange(const Range& range);

    constexpr int32_t Min() const { return A < B ? A : B; }
    constexpr int32_t Max() const { return A < B ? B : A; }
    // Max − Min (wraps like 32-bit arithmetic for ranges wider than the type).
    int32_t Size() const;

    // "[A, B]".
    std::string ToString() const;

    // Each end as a float.
    operator Range() const { return Range(static_cast<float>(A), static_cast<float>(B)); }

    // A + Mod(value − A, B − A) with the integer Mod.
    int32_t Wrap(int32_t value) const;

    // Min to Max, both included: the engine generator's integer draw up to Max + 1.
    int32_t GetRandomValue() const;
    // rng.GenerateIntInRange(Min, Max), both included.
    int32_t GetRandomValue(MersenneTwister& rng) const;

    friend constexpr bool operator==(const IntRange&, const IntRange&) = default;
};

}  // namespace velmo::util
