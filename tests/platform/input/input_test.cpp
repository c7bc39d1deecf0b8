#include <gtest/gtest.h>

#include "platform/input/input.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using input::InputControl;
using input::Key;

namespace {

using InputTest = testkit::EngineTest;

TEST_F(InputTest, KeyFlagsLastOneFrameAndHeldStateFollowsDownAndUp) {
    InputControl::keyDown(Key::Escape);
    EXPECT_FALSE(input::state().key(Key::Escape));  // applied in phase 2 of the next frame
    step();
    EXPECT_TRUE(input::state().keyDown(Key::Escape));
    EXPECT_TRUE(input::state().key(Key::Escape));
    step();
    EXPECT_FALSE(input::state().keyDown(Key::Escape));
    EXPECT_TRUE(input::state().key(Key::Escape));
    InputControl::keyUp(Key::Escape);
    step();
    EXPECT_TRUE(input::state().keyUp(Key::Escape));
    EXPECT_FALSE(input::state().key(Key::Escape));
}

TEST_F(InputTest, SwipeSpreadsMovesOverFramesAndReachesTheRouterInOrder) {
    std::vector<input::PointerEvent> seen;
    input::system().setPointerRouter([&](const input::PointerEvent& e) { seen.push_back(e); });
    InputControl::swipe(Vec2(0, 0), Vec2(0, 100), 4);
    step();
    ASSERT_EQ(input::state().touchCount(), 1);
    EXPECT_EQ(input::state().touch(0).phase, input::TouchPhase::Began);
    step(4);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.front().kind, input::PointerKind::Down);
    EXPECT_EQ(seen[2].position, Vec2(0, 50));
    EXPECT_EQ(seen.back().kind, input::PointerKind::Up);
    EXPECT_EQ(input::state().touch(0).phase, input::TouchPhase::Ended);
    step();
    EXPECT_EQ(input::state().touchCount(), 0);
    EXPECT_THROW(input::state().touch(0), std::out_of_range);
}

// The phase's kept lists: a handler queueing during the phase, and events queued for later frames
// (a swipe's moves) beside ones due now, over frames that reuse the lists.
TEST_F(InputTest, EventsQueuedWhileTheQueueAppliesWaitForTheirFrame) {
    std::vector<input::PointerKind> seen;
    input::system().setPointerRouter([&](const input::PointerEvent& e) {
        seen.push_back(e.kind);
        if (e.kind == input::PointerKind::Down) InputControl::keyDown(Key::Space);
    });
    for (int round = 0; round < 3; ++round) {
        seen.clear();
        InputControl::swipe(Vec2(0, 0), Vec2(0, 100), 3);
        InputControl::keyDown(Key::A);
        step();
        EXPECT_TRUE(input::state().keyDown(Key::A));
        EXPECT_FALSE(input::state().key(Key::Space));  // queued by the handler: next frame
        step();
        EXPECT_TRUE(input::state().keyDown(Key::Space));
        step(4);
        EXPECT_EQ(seen.size(), 5u);
        EXPECT_EQ(seen.back(), input::PointerKind::Up);
        EXPECT_EQ(InputControl::pendingCount(), 0u);
        InputControl::keyUp(Key::A);
        InputControl::keyUp(Key::Space);
        step();
    }
}

TEST_F(InputTest, AccelerationAndRestartClearState) {
    InputControl::setAcceleration(Vec3(0.1f, 0, -1));
    InputControl::keyDown(Key::A);
    step();
    EXPECT_EQ(input::state().acceleration(), Vec3(0.1f, 0, -1));
    inAppRestart();
    EXPECT_FALSE(input::state().key(Key::A));
}

TEST(KeyNames, ParseAsScriptsWriteThem) {
    EXPECT_EQ(input::keyFromName("Escape"), Key::Escape);
    EXPECT_EQ(input::keyFromName("7"), Key::Alpha7);
    EXPECT_EQ(input::keyFromName("q"), Key::Q);
    EXPECT_FALSE(input::keyFromName("Hyper"));
    EXPECT_EQ(input::keyName(Key::UpArrow), "UpArrow");
}

}  // namespace
