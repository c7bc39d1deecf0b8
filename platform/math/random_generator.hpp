#pragma once
// Seeded pseudo-random generator: xoshiro128** with our own mapping from raw bits to values.
// The sequence for a seed is part of the game's behaviour; do not change the algorithm,
// the seeding or the mappings below.
#include <array>
#include <cstdint>

namespace platform {

class RandomGenerator {
public:
    // The 128-bit generator state. Never all zeros.
    using State = std::array<std::uint32_t, 4>;

    // The 32-bit seed is expanded by splitmix64 into the 128-bit state.
    explicit RandomGenerator(std::uint32_t seed = 0) { reseed(seed); }

    void reseed(std::uint32_t seed);

    // The next raw 32-bit output.
    std::uint32_t next();

    // Uniform in [0, 1], both ends included: toUnit(next()).
    float value() { return toUnit(next()); }

    // a + (b − a) × value(): both ends included, either order.
    float range(float a, float b) { return a + (b - a) * value(); }

    // Uniform in [a, b) without bias (rejection sampling); in (b, a] when a > b; a, without a
    // draw, when a == b.
    // Draws one output per attempt; more than one only when a draw is rejected.
    int range(int a, int b);

    State state() const { return s_; }
    // Throws std::invalid_argument for the all-zero state, which would repeat 0 forever.
    void setState(const State& state);

    // The top 24 bits of `bits` divided by 2^24 − 1, so 0 and 1 are both reachable.
    static float toUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
    State s_{};
};

}  // namespace platform
