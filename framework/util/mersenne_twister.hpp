#pragma once
// A seeded MT19937 generator; its outputs for a seed equal those of the reference implementation.
#include <array>
#include <cstdint>

#include "platform/base/date_time.hpp"

namespace velmo::util {

class MersenneTwister {
public:
    static constexpr int32_t N = 624;
    static constexpr int32_t M = 397;
    static constexpr int32_t U = 11;
    static constexpr int32_t S = 7;
    static constexpr int32_t T = 15;
    static constexpr int32_t L = 18;
    static constexpr uint32_t INIT = 1812433253u;
    static constexpr uint32_t MASK_A = 0x9908B0DFu;
    static constexpr uint32_t MASK_B = 0x9D2C5680u;
    static constexpr uint32_t MASK_C = 0xEFC60000u;
    static constexpr uint32_t UPPER_MASK = 0x80000000u;
    static constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
    static constexpr uint32_t UINT_MAX_VALUE = 4294967295u;

    static constexpr platform::base::DateTime EPOCH_DATE{platform::base::DateTime::UnixEpochTicks,
                                                         platform::base::DateTimeKind::Utc};
    static constexpr std::array<uint32_t, 2> MAG01{0u, MASK_A};

    // Seeds with the whole seconds from EPOCH_DATE to the engine's current UTC time.
    MersenneTwister();
    explicit MersenneTwister(uint32_t seed);

    uint32_t Seed() const { return m_Seed; }

    uint32_t GenerateUInt();
    // 0 to 2^31 − 1.
    int32_t GenerateInt();
    // [0, 1): the output divided by 2^32.
    double GenerateDouble();
    // [0, 1): the top 23 bits divided by 2^23.
    float GenerateFloat();
    float GenerateFloatInRange(float min, float max);
    // Both ends included; the width max − min + 1 is a 32-bit integer (it wraps like one).
    int32_t GenerateIntInRange(int32_t min, int32_t max);
    // The top bit of the next output.
    bool FlipACoin();

private:
    void Init(uint32_t seed);
    void Twist();

    uint32_t m_Seed = 0;
    std::array<uint32_t, N> m_State{};
    int32_t m_Index = N;
};

}  // namespace velmo::util
