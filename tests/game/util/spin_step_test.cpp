#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/rotation.hpp"
#include "util/spin_step.hpp"

using kvo::zeph::SpinStep;
using platform::Quat;
using platform::Vec3;

namespace {

struct Call {
    float degrees;
    Vec3 axis;
};

struct SpinCase {
    std::string name;
    std::vector<Call> calls;
};

const Vec3 kUp(0.0f, 1.0f, 0.0f);
const Vec3 kTilted(0.3f, 0.9f, -0.2f);

class SpinStepTest : public testing::TestWithParam<SpinCase> {};

// Every call gives angleAxis of its own input, bit for bit, whatever came before.
TEST_P(SpinStepTest, EveryTurnIsTheTurnOfItsOwnInput) {
    SpinStep step;
    for (size_t i = 0; i < GetParam().calls.size(); ++i) {
        const Call& call = GetParam().calls[i];
        const Quat turn = step.Turn(call.degrees, call.axis);
        const Quat expected = platform::angleAxis(call.degrees, call.axis);
        EXPECT_EQ(std::memcmp(&turn, &expected, sizeof(Quat)), 0)
            << "call " << i << ": " << call.degrees << " degrees";
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Sequences, SpinStepTest,
    testing::Values(SpinCase{"SameFrameTimeRepeated", {{200.0f / 60.0f, kUp}, {200.0f / 60.0f, kUp}}},
                    SpinCase{"FrameTimeChanges", {{200.0f / 60.0f, kUp}, {200.0f / 30.0f, kUp}}},
                    SpinCase{"AxisChanges", {{18.0f, kUp}, {18.0f, kTilted}, {18.0f, kUp}}},
                    SpinCase{"AxisLengthChanges", {{18.0f, kUp}, {18.0f, kUp * 2.0f}}},
                    SpinCase{"SignOfZeroChanges", {{0.0f, kUp}, {-0.0f, kUp}, {0.0f, Vec3(0.0f)}}},
                    SpinCase{"ZeroAxisThenReal", {{18.0f, Vec3(0.0f)}, {18.0f, kUp}}},
                    SpinCase{"NaNAngleThenReal", {{kNaN, kUp}, {kNaN, kUp}, {18.0f, kUp}}}),
    [](const testing::TestParamInfo<SpinCase>& info) { return info.param.name; });

}  // namespace
