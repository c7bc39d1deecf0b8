#include "platform/math/random_generator.hpp"

#include <stdexcept>

namespace platform {
namespace {

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::reseed(std::uint32_t seed) {
    // splitmix64 is a bijection of its counter, so two successive outputs differ and the
    // 128-bit state cannot be all zeros.
    std::uint64_t x = seed;
    const std::uint64_t lo = splitMix64(x);
    const std::uint64_t hi = splitMix64(x);
    s_ = {static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(lo >> 32),
          static_cast<std::uint32_t>(hi), static_cast<std::uint32_t>(hi >> 32)};
}

std::uint32_t RandomGenerator::next() {
    const std::uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int RandomGenerator::range(int a, int b) {
    if (a == b) return a;
    // The width of the interval fits in 32 unsigned bits even for INT_MIN..INT_MAX.
    const bool ascending = a < b;
    const std::uint32_t span = ascending ? static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a)
                                         : static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b);
    // Accept only draws in the top multiple of span below 2^32; 2^32 mod span draws are rejected.
    const std::uint32_t rejectBelow = (0u - span) % span;
    std::uint32_t r = next();
    while (r < rejectBelow) r = next();
    const std::uint32_t offset = r % span;
    const std::uint32_t result =
        ascending ? static_cast<std::uint32_t>(a) + offset : static_cast<std::uint32_t>(a) - offset;
    return static_cast<int>(result);
}

void RandomGenerator::setState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        throw std::invalid_argument("RandomGenerator: the all-zero state is not a valid state");
    }
    s_ = state;
}

}  // namespace platform
