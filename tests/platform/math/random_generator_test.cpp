#include "platform/math/random_generator.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>

namespace platform {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(RandomGenerator, SeedOneSequenceIsPinned) {
    // splitmix64 seeding and xoshiro128**; any change here shifts every gameplay draw.
    RandomGenerator g(1);
    EXPECT_EQ(g.state(), (RandomGenerator::State{0x89025cc1u, 0x910a2decu, 0x658eec67u, 0xbeeb8da1u}));
    const std::uint32_t expected[] = {1695105466u, 1423115009u, 634581793u,
                                      1068227753u, 716759206u,  4186505319u};
    for (std::uint32_t e : expected) EXPECT_EQ(g.next(), e);

    RandomGenerator zero(0);
    EXPECT_EQ(zero.next(), 3737715805u);
}

TEST(RandomGenerator, SameSeedSameSequenceAndStateRestores) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.next();
        ASSERT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);

    const RandomGenerator::State saved = a.state();
    const float v1 = a.value();
    const int r1 = a.range(-50, 50);
    a.setState(saved);
    EXPECT_EQ(a.state(), saved);
    EXPECT_EQ(a.value(), v1);
    EXPECT_EQ(a.range(-50, 50), r1);

    a.reseed(42);
    RandomGenerator fresh(42);
    EXPECT_EQ(a.state(), fresh.state());
    EXPECT_EQ(a.next(), fresh.next());

    EXPECT_THROW(a.setState(RandomGenerator::State{0, 0, 0, 0}), std::invalid_argument);
    EXPECT_EQ(a.state(), fresh.state());  // unchanged by the refused state
}

TEST(RandomGenerator, ToUnitReachesBothEnds) {
    EXPECT_EQ(RandomGenerator::toUnit(0u), 0.0f);
    EXPECT_EQ(RandomGenerator::toUnit(0xFFu), 0.0f);  // the low 8 bits are dropped
    EXPECT_EQ(RandomGenerator::toUnit(0x100u), 1.0f / 16777215.0f);
    EXPECT_EQ(RandomGenerator::toUnit(0x80000000u), 8388608.0f / 16777215.0f);
    EXPECT_EQ(RandomGenerator::toUnit(0xFFFFFF00u), 1.0f);
    EXPECT_EQ(RandomGenerator::toUnit(0xFFFFFFFFu), 1.0f);
    EXPECT_LT(RandomGenerator::toUnit(0xFFFFFEFFu), 1.0f);

    RandomGenerator g(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = g.range(5.0f, -5.0f);  // either order
        ASSERT_GE(r, -5.0f);
        ASSERT_LE(r, 5.0f);
    }
    EXPECT_EQ(g.range(3.0f, 3.0f), 3.0f);
}

TEST(RandomGenerator, IntRangeEdgeCases) {
    RandomGenerator g(3);
    const RandomGenerator::State before = g.state();
    EXPECT_EQ(g.range(9, 9), 9);
    EXPECT_EQ(g.state(), before);  // an empty range draws nothing

    std::map<int, int> up, down, neg;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(g.range(0, 1), 0);
        ASSERT_EQ(g.range(1, 0), 1);  // (0, 1]
        ++up[g.range(2, 5)];          // [2, 5)
        ++down[g.range(5, 2)];        // (2, 5]
        ++neg[g.range(-3, -1)];
        const int wide = g.range(kIntMin, kIntMax);
        ASSERT_LT(wide, kIntMax);
        const int wideDown = g.range(kIntMax, kIntMin);
        ASSERT_GT(wideDown, kIntMin);
    }
    EXPECT_EQ(up.size(), 3u);
    EXPECT_EQ(up.begin()->first, 2);
    EXPECT_EQ(up.rbegin()->first, 4);
    EXPECT_EQ(down.size(), 3u);
    EXPECT_EQ(down.begin()->first, 3);
    EXPECT_EQ(down.rbegin()->first, 5);
    EXPECT_EQ(neg.size(), 2u);
    EXPECT_EQ(neg.begin()->first, -3);
    for (const auto& [value, count] : up) EXPECT_NEAR(count, 1000, 100) << value;
}

TEST(RandomGenerator, IntRangeIsUnbiasedForAWideSpan) {
    // Span 3·2^30: plain modulo would put half of all draws in the lowest third.
    RandomGenerator g(11);
    const int a = kIntMin;
    const int b = 1 << 30;
    const long long third = (static_cast<long long>(b) - a) / 3;
    int low = 0;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        const int v = g.range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        low += static_cast<long long>(v) - a < third;
    }
    EXPECT_NEAR(low / double(n), 1.0 / 3.0, 0.03);
}

}  // namespace
}  // namespace platform
