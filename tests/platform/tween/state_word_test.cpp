#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/tween/detail/node.hpp"

using platform::tween::detail::Ctx;
using platform::tween::detail::Node;

namespace {

class BareNode final : public Node {
public:
    BareNode() : Node(false) {}
    void resetToStart(Ctx&, std::int64_t) override {}

protected:
    void startup(Ctx&) override {}
    bool applyAt(Ctx&, std::int64_t, double, std::int64_t, bool) override { return true; }
};

void clearFlags(Node& n) {
    n.dead = n.nested = n.playing = n.complete = n.started = n.begun = n.delayDone = n.fastPaths = false;
}

struct FlagCase {
    const char* name;
    bool Node::*flag;
    int byte;  // its byte in the state word
};

class StateWordTest : public ::testing::TestWithParam<FlagCase> {};

// The pass reads the flags in one load: each lands in its own byte, and no other field leaks in.
TEST_P(StateWordTest, EachFlagSetsItsByteOnly) {
    BareNode n;
    clearFlags(n);
    n.fresh = n.hasCurve = n.updates = true;
    n.unscaled = true;
    EXPECT_EQ(n.stateWord(), 0u);
    n.*GetParam().flag = true;
    EXPECT_EQ(n.stateWord(), std::uint64_t(1) << (8 * GetParam().byte));
}

INSTANTIATE_TEST_SUITE_P(
    StateWordTest, StateWordTest,
    ::testing::Values(FlagCase{"dead", &Node::dead, 0}, FlagCase{"nested", &Node::nested, 1},
                      FlagCase{"playing", &Node::playing, 2}, FlagCase{"complete", &Node::complete, 3},
                      FlagCase{"started", &Node::started, 4}, FlagCase{"begun", &Node::begun, 5},
                      FlagCase{"delayDone", &Node::delayDone, 6}, FlagCase{"fastPaths", &Node::fastPaths, 7}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST(StateWord, SteadyAndLiveRootPatterns) {
    BareNode n;
    clearFlags(n);
    n.playing = n.started = n.begun = n.delayDone = n.fastPaths = true;
    EXPECT_EQ(n.stateWord(), Node::kSteadyState);
    EXPECT_EQ(n.stateWord() & Node::kNotLiveRoot, 0u);
    n.nested = true;
    EXPECT_NE(n.stateWord() & Node::kNotLiveRoot, 0u);
    n.nested = false;
    n.complete = true;
    EXPECT_NE(n.stateWord(), Node::kSteadyState);
    EXPECT_EQ(n.stateWord() & Node::kNotLiveRoot, 0u);
}

}  // namespace
