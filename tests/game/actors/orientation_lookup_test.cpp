/*
 * Feeds sequences of float keys to one OrientationLookup and counts how often it has to call its
 * sampler. A case lists its keys in call order, with infinity standing for a clear, and gives the
 * sample and entry counts expected at the end. The sampler writes the key into the pose it fills,
 * so a pose returned for the wrong key is noticed as well as a needless resample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "run/modules/orientation_lookup.hpp"

namespace kvo::zeph::test {
namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float CLEAR = std::numeric_limits<float>::infinity();  // in a sequence: Clear() here

struct LookupCase {
    std::string Name;
    std::vector<float> Keys;
    int Samples;  // calls of the sampler
    size_t Size;  // distinct keys since the last clear
};

class OrientationLookupTest : public ::testing::TestWithParam<LookupCase> {};

// Every lookup returns the pose sampled for its own key, and each key is sampled once per clear.
TEST_P(OrientationLookupTest, SamplesEachKeyOncePerClear) {
    OrientationLookup lookup(4);
    int samples = 0;
    for (float key : GetParam().Keys) {
        // Infinity works as the marker because it compares equal to itself, which NaN does not. It
        // therefore cannot be tested as an ordinary key.
        if (key == CLEAR) {
            lookup.Clear();
            continue;
        }
        const OrientationStruct& pose = lookup.Get(key, [&](OrientationStruct& fresh) {
            // The sampler must receive a pose at the origin, also when it is called again after a
            // clear.
            EXPECT_EQ(fresh.Position, platform::Vec3(0.0f));
            ++samples;
            fresh.Position = platform::Vec3(key, float(samples), 0.0f);
        });
        // NaN differs from itself, so the comparison below would fail even for the right pose. For
        // -0.0 after 0.0 it holds, since the two zeros compare equal.
        if (!std::isnan(key)) {
            EXPECT_EQ(pose.Position.x, key);
        }
    }
    EXPECT_EQ(samples, GetParam().Samples);
    EXPECT_EQ(lookup.Size(), GetParam().Size);
}

// Each key twice in a row: the second is found as the last key, across the table's growth.
std::vector<float> Pairs(int count) {
    std::vector<float> keys;
    for (int i = 0; i < count; ++i) keys.insert(keys.end(), 2, 0.5f * float(i) + 1.0f);
    return keys;
}

std::vector<float> Ramp(int count, int repeats) {
    std::vector<float> keys;
    // Steps of 0.25 are exact in a float, so later rounds produce the same keys. Ramp(100, 3) runs
    // from -3.0 to 21.75 three times: 300 lookups, 100 samples.
    for (int r = 0; r < repeats; ++r)
        for (int i = 0; i < count; ++i) keys.push_back(0.25f * float(i) - 3.0f);
    return keys;
}

// A NaN is sampled at each lookup and adds an entry. In NaNBetweenRepeats 1.0 is sampled, NaN is
// sampled, then 1.0 is found twice: 2 samples, 2 entries.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OrientationLookupTest,
    ::testing::Values(LookupCase{"Empty", {}, 0, 0}, LookupCase{"Repeated", {1.5f, 1.5f, 1.5f}, 1, 1},
                      LookupCase{"Distinct", {1.0f, 2.0f, 1.0f, 3.0f, 2.0f}, 3, 3},
                      LookupCase{"ZeroAndNegativeZero", {0.0f, -0.0f}, 1, 1},
                      LookupCase{"NaNNeverMatches", {NOT_A_NUMBER, NOT_A_NUMBER, 1.0f}, 3, 3},
                      LookupCase{"ClearSamplesAgain", {1.0f, 2.0f, CLEAR, 1.0f, 1.0f}, 3, 1},
                      LookupCase{"GrowthKeepsEntries", Ramp(100, 3), 100, 100},
                      LookupCase{"PairsAcrossGrowth", Pairs(40), 40, 40},
                      LookupCase{"ClearForgetsTheLastKey", {1.0f, CLEAR, 1.0f, 1.0f}, 2, 1},
                      LookupCase{"NaNBetweenRepeats", {1.0f, NOT_A_NUMBER, 1.0f, 1.0f}, 2, 2},
                      LookupCase{"NegativeZeroThenZeroAfterOthers", {2.0f, -0.0f, 0.0f, 2.0f}, 2, 2},
                      LookupCase{"GrowthThenClear",
                                 [] {
                                     // The ten keys after the clear are also the first ten before
                                     // it, so an entry that survived would lower the count: 100 +
                                     // 10 = 110 samples, 10 entries left.
                                     std::vector<float> keys = Ramp(100, 1);
                                     keys.push_back(CLEAR);
                                     for (float key : Ramp(10, 2)) keys.push_back(key);
                                     return keys;
                                 }(),
                                 110, 10}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace kvo::zeph::test
