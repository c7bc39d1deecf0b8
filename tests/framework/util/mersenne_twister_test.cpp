#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/util/mersenne_twister.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::util::MersenneTwister;

namespace {

TEST(VelmoMersenneTwister, MatchesTheReferenceOutputsForSeed5489) {
    MersenneTwister mt(5489);
    EXPECT_EQ(mt.Seed(), 5489u);
    for (uint32_t expected : {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u})
        EXPECT_EQ(mt.GenerateUInt(), expected);
    MersenneTwister tenThousand(5489);
    for (int i = 1; i < 10000; ++i) tenThousand.GenerateUInt();
    EXPECT_EQ(tenThousand.GenerateUInt(), 4123659995u);  // the standard's check value

    // Any seed, across several regenerations of the state.
    std::mt19937 reference(20260101u);
    MersenneTwister other(20260101u);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(other.GenerateUInt(), reference()) << i;
}

TEST(VelmoMersenneTwister, DerivedValuesComeFromOneOutputEach) {
    // The first two outputs for seed 5489 are 3499211612 (top bit set) and 581869302 (clear).
    auto first = [] { return MersenneTwister(5489); };
    EXPECT_EQ(first().GenerateInt(), 1749605806);
    EXPECT_DOUBLE_EQ(first().GenerateDouble(), 3499211612.0 / 4294967296.0);
    EXPECT_EQ(first().GenerateFloat(), 6834397.0f / 8388608.0f);
    EXPECT_EQ(first().GenerateFloatInRange(10, 20), 10.0f + 10.0f * (6834397.0f / 8388608.0f));
    EXPECT_EQ(first().GenerateIntInRange(0, 9), 8);
    MersenneTwister coin(5489);
    EXPECT_TRUE(coin.FlipACoin());
    EXPECT_FALSE(coin.FlipACoin());

    MersenneTwister mt(1);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(mt.GenerateIntInRange(1, 1), 1);
        const int v = mt.GenerateIntInRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        const double d = mt.GenerateDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = mt.GenerateFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    // The full integer width wraps to 0, as 32-bit arithmetic does.
    EXPECT_EQ(mt.GenerateIntInRange(INT32_MIN, INT32_MAX), INT32_MIN);
}

class MersenneTwisterClockTest : public platform::testkit::EngineTest {};

TEST_F(MersenneTwisterClockTest, TheDefaultSeedIsTheWholeSecondsSince1970) {
    EXPECT_EQ(MersenneTwister().Seed(), 1767225600u);  // the engine's start, 2026-01-01T00:00:00Z
    clock().advanceUtc(platform::base::TimeSpan::fromSeconds(90.75));
    EXPECT_EQ(MersenneTwister().Seed(), 1767225690u);
    EXPECT_EQ(MersenneTwister().GenerateUInt(), MersenneTwister(1767225690u).GenerateUInt());
}

}  // namespace
