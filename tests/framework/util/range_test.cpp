#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "framework/util/int_range.hpp"
#include "framework/util/mersenne_twister.hpp"
#include "framework/util/random_util.hpp"
#include "framework/util/range.hpp"
#include "platform/core/random.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::util::IntRange;
using velmo::util::MersenneTwister;
using velmo::util::RandomUtil;
using velmo::util::Range;

namespace {

TEST(VelmoRange, EndsMayComeInEitherOrder) {
    const Range r(3, 1);
    EXPECT_EQ(r.Min(), 1);
    EXPECT_EQ(r.Max(), 3);
    EXPECT_EQ(r.Size(), 2);
    EXPECT_EQ(r.ToString(), "[3, 1]");
    EXPECT_EQ(Range(0.5f, -2.25f).ToString(), "[0.5, -2.25]");
    EXPECT_EQ(Range(0.1f, 1e20f).ToString(), "[0.1, 1E+20]");

    struct Case {
        float t, lerp, lerpClamped;
    };
    for (const Case& c :
         {Case{0, 3, 3}, Case{1, 1, 1}, Case{0.25f, 2.5f, 2.5f}, Case{2, -1, 1}, Case{-1, 5, 3}}) {
        EXPECT_FLOAT_EQ(r.Lerp(c.t), c.lerp) << c.t;
        EXPECT_FLOAT_EQ(r.LerpClamped(c.t), c.lerpClamped) << c.t;
    }
    EXPECT_FLOAT_EQ(r.InverseLerp(2), 0.5f);
    EXPECT_FLOAT_EQ(r.InverseLerp(5), -1.0f);
    EXPECT_FLOAT_EQ(r.InverseLerpClamped(5), 0.0f);
    EXPECT_FLOAT_EQ(r.InverseLerpClamped(-3), 1.0f);
    EXPECT_EQ(Range(4, 4).InverseLerp(9), 0.0f);
    EXPECT_EQ(Range(4, 4).InverseLerpClamped(9), 0.0f);
}

TEST(VelmoIntRange, ConvertsToAndFromFloatRanges) {
    const IntRange hours(18, 6);
    EXPECT_EQ(hours.Min(), 6);
    EXPECT_EQ(hours.Max(), 18);
    EXPECT_EQ(hours.Size(), 12);
    EXPECT_EQ(hours.ToString(), "[18, 6]");
    const Range widened = hours;
    EXPECT_EQ(widened, Range(18, 6));
    EXPECT_EQ(IntRange(Range(2.9f, -2.9f)), IntRange(2, -2));  // truncated toward zero
    EXPECT_EQ(IntRange(Range(1e20f, -1e20f)), IntRange(INT_MAX, INT_MIN));
}

class RandomValuesTest : public platform::testkit::EngineTest {};

TEST_F(RandomValuesTest, IntRangeDrawsIncludeBothEnds) {
    reseed(11);
    platform::RandomGenerator expected = platform::random();
    const IntRange hours(18, 6);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int v = hours.GetRandomValue();
        ASSERT_EQ(v, expected.range(6, 19));
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 13u);
    EXPECT_EQ(*seen.begin(), 6);
    EXPECT_EQ(*seen.rbegin(), 18);

    std::set<int> top;
    for (int i = 0; i < 64; ++i) top.insert(IntRange(INT_MAX, INT_MAX - 1).GetRandomValue());
    EXPECT_EQ(top, (std::set<int>{INT_MAX - 1, INT_MAX}));
    EXPECT_EQ(IntRange(5, 5).GetRandomValue(), 5);
}

TEST_F(RandomValuesTest, RangeDrawsComeFromTheEngineOrTheGivenTwister) {
    platform::RandomGenerator expected = platform::random();
    const Range r(3, 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.GetRandomValue(), expected.range(1.0f, 3.0f));

    MersenneTwister a(99), b(99);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(r.GetRandomValue(a), 1.0f + 2.0f * b.GenerateFloat());
        const int v = IntRange(18, 6).GetRandomValue(a);
        EXPECT_EQ(v, b.GenerateIntInRange(6, 18));
    }
    EXPECT_EQ(Range(2, 2).GetRandomValue(a), 2.0f);
}

TEST_F(RandomValuesTest, SignsAndCoinFlipsTakeOneBitDrawEach) {
    reseed(3);
    platform::RandomGenerator expected = platform::random();
    std::set<int> signs;
    for (int i = 0; i < 30; ++i) {
        const int bit = expected.range(0, 2);
        signs.insert(bit);
        switch (i % 3) {
            case 0:
                EXPECT_EQ(RandomUtil::RandomSignFloat(), bit == 1 ? 1.0f : -1.0f);
                break;
            case 1:
                EXPECT_EQ(RandomUtil::RandomSignInt(), bit == 1 ? 1 : -1);
                break;
            default:
                EXPECT_EQ(RandomUtil::RandomTrueOrFalse(), bit == 1);
        }
    }
    EXPECT_EQ(platform::random().state(), expected.state());
    EXPECT_EQ(signs.size(), 2u);
}

}  // namespace
