#include "framework/util/mersenne_twister.hpp"

#include <cmath>

#include "platform/core/clock.hpp"

namespace velmo::util {

namespace {
uint32_t secondsSinceEpoch() {
    const int64_t ticks = (platform::clock().utcNow() - MersenneTwister::EPOCH_DATE).ticks();
    return static_cast<uint32_t>(ticks / platform::base::TimeSpan::TicksPerSecond);
}
}  // namespace

MersenneTwister::MersenneTwister() {
    Init(secondsSinceEpoch());
}

MersenneTwister::MersenneTwister(uint32_t seed) {
    Init(seed);
}

void MersenneTwister::Init(uint32_t seed) {
    m_Seed = seed;
    m_State[0] = seed;
    for (int32_t i = 1; i < N; ++i) {
        const uint32_t prev = m_State[i - 1];
        m_State[i] = INIT * (prev ^ (prev >> 30)) + static_cast<uint32_t>(i);
    }
    m_Index = N;
}

void MersenneTwister::Twist() {
    for (int32_t k = 0; k < N; ++k) {
        const uint32_t y = (m_State[k] & UPPER_MASK) | (m_State[(k + 1) % N] & LOWER_MASK);
        m_State[k] = m_State[(k + M) % N] ^ (y >> 1) ^ MAG01[y & 1u];
    }
    m_Index = 0;
}

uint32_t MersenneTwister::GenerateUInt() {
    if (m_Index >= N) Twist();
    uint32_t y = m_State[m_Index++];
    y ^= y >> U;
    y ^= (y << S) & MASK_B;
    y ^= (y << T) & MASK_C;
    y ^= y >> L;
    return y;
}

int32_t MersenneTwister::GenerateInt() {
    return static_cast<int32_t>(GenerateUInt() >> 1);
}

double MersenneTwister::GenerateDouble() {
    return static_cast<double>(GenerateUInt()) / 4294967296.0;
}

float MersenneTwister::GenerateFloat() {
    return static_cast<float>(GenerateUInt() >> 9) / 8388608.0f;
}

float MersenneTwister::GenerateFloatInRange(float min, float max) {
    return min + (max - min) * GenerateFloat();
}

int32_t MersenneTwister::GenerateIntInRange(int32_t min, int32_t max) {
    const auto width = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u);
    // |offset| < |width|, so it fits; the sum wraps like 32-bit arithmetic.
    const auto offset = static_cast<int32_t>(std::floor(GenerateDouble() * static_cast<double>(width)));
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(offset));
}

bool MersenneTwister::FlipACoin() {
    return (GenerateUInt() & UPPER_MASK) != 0;
}

}  // namespace velmo::util
