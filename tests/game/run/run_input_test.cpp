/*
 * Sends synthetic touches to a running game and checks which rules the director dispatches, and in
 * some tests what the character then does. The fixture waits until the surface accepts touches,
 * then subscribes to the director and appends each rule name to a shared list. Tests send a
 * gesture, step frames so that it can reach the director, and compare the whole list, so a
 * repeated or extra rule fails just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/content/abstract_content_controller.hpp"
#include "framework/content/content_group.hpp"
#include "platform/input/input.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/input/character_input_control.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/run/character_run_test.hpp"
#include "ui/run/view_game_controller.hpp"

namespace kvo::zeph::test {
namespace {

using platform::Vec2;
using platform::input::InputControl;

// The default device: 1080 × 1920 pixels at 420 dpi, so a swipe needs 21 pixels.
const Vec2 CENTRE{540.0f, 960.0f};

class RunInputTest : public CharacterRunTest {
protected:
    void SetUp() override {
        CharacterRunTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it is checked here
        // before the driver and the world are used.
        if (HasFatalFailure()) return;
        // The in-run screen lets its surface take touches once its countdown has shown the HUD.
        ASSERT_TRUE(stepUntil(
            [this] {
                // The predicate calls AfterFrame itself, as StepRun does after each step, so the
                // driver keeps up during the wait.
                driver->AfterFrame();
                ViewGameContent* view = View();
                return view && view->InputControl && view->InputControl->raycastTarget();
            },
            600, "touch surface on"));
        world().Director()->OnRuleDispatched.add(
            [this](const char* rule, AbstractActor*, AbstractActor*) { rules.push_back(rule); });
    }

    // The target is an absolute position, not an offset. Stepping frames + 2 gives the default
    // swipe 6 frames before the caller reads a result.
    void Swipe(Vec2 to, int frames = 4) {
        InputControl::swipe(CENTRE, to, frames);
        StepRun(frames + 2);
    }

    // Gives null while the group, its active controller or its content is absent, so SetUp can
    // poll it.
    ViewGameContent* View() {
        velmo::ContentGroup* group = app().GetContentGroup(ViewGameController::CONTENT_GROUP_ID);
        auto controller = group ? group->ActiveController() : nullptr;
        return controller ? controller->GetContent<ViewGameContent>() : nullptr;
    }

    std::vector<std::string> rules;
};

struct GestureCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Vec2 offset;
    const char* rule;
};

class RunGestureTest : public RunInputTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(RunGestureTest, OneTouchRaisesOneIntentThatReachesTheDirector) {
    Swipe(CENTRE + GetParam().offset);
    EXPECT_EQ(rules, std::vector<std::string>{GetParam().rule});
}

// Offsets are pixels from CENTRE, with positive y upward. A swipe is horizontal only if x
// outweighs y: {-200, 30} changes lane, while {100, 100} jumps. A 20 pixel move stays below the
// threshold of 21 and fires.
INSTANTIATE_TEST_SUITE_P(
    Gestures, RunGestureTest,
    ::testing::Values(
        GestureCase{"TowardTheRightEdgeIsTheLaneNamedLeft", {200.0f, 0.0f}, "CharacterChangeLaneLeft"},
        GestureCase{"TowardTheLeftEdgeIsTheLaneNamedRight", {-200.0f, 30.0f}, "CharacterChangeLaneRight"},
        GestureCase{"Up", {-20.0f, 200.0f}, "CharacterJump"},
        GestureCase{"Down", {0.0f, -200.0f}, "CharacterStomp"},
        GestureCase{"ExactDiagonalIsVertical", {100.0f, 100.0f}, "CharacterJump"},
        GestureCase{"ExactDiagonalDownIsVertical", {-100.0f, -100.0f}, "CharacterStomp"},
        GestureCase{"ShorterThanTheThresholdIsATap", {20.0f, 0.0f}, "CharacterFireWeapon"},
        GestureCase{"AtTheThresholdIsASwipe", {21.0f, 0.0f}, "CharacterChangeLaneLeft"},
        GestureCase{"StillTouchIsATap", {0.0f, 0.0f}, "CharacterFireWeapon"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunInputTest, TheSurfaceIsTheViewsFullScreenTarget) {
    auto* view = app()
                     .GetContentGroup(ViewGameController::CONTENT_GROUP_ID)
                     ->ActiveController()
                     ->GetContent<ViewGameContent>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->InputControl);
    EXPECT_TRUE(view->InputControl->raycastTarget());
    // Both taps are sent before a frame is stepped and must still raise two rules. Each lies 5
    // pixels inside opposite corners.
    InputControl::tap({5.0f, 5.0f});
    InputControl::tap({1075.0f, 1915.0f});
    StepRun(3);
    EXPECT_EQ(rules, (std::vector<std::string>{"CharacterFireWeapon", "CharacterFireWeapon"}));
}

TEST_F(RunInputTest, SwipesMoveTheCharacter) {
    Swipe(CENTRE + Vec2(200.0f, 0.0f));
    StepRun(30);
    EXPECT_EQ(lane(), Lane::LEFT);
    Swipe(CENTRE + Vec2(-200.0f, 0.0f));
    StepRun(30);
    EXPECT_EQ(lane(), Lane::MIDDLE);
    // A one-frame swipe steps only 3 frames, so the checks run while the character is still in the
    // air.
    Swipe(CENTRE + Vec2(0.0f, 200.0f), 1);
    EXPECT_FALSE(gravity().IsGrounded());
    EXPECT_EQ(character().JumpCount(), 1);
}

TEST_F(RunInputTest, TheSwipeComesDuringTheDragAndTheRestOfTheTouchDoesNothing) {
    InputControl::pointerDown(0, CENTRE);
    StepRun(1);
    InputControl::pointerMove(0, CENTRE + Vec2(10.0f, 0.0f));
    StepRun(1);
    InputControl::pointerMove(0, CENTRE + Vec2(40.0f, 0.0f));
    StepRun(1);
    EXPECT_EQ(rules, std::vector<std::string>{"CharacterChangeLaneLeft"});
    // On its own this 300 pixel rise would be a jump, but the touch has already raised its one
    // rule.
    InputControl::pointerMove(0, CENTRE + Vec2(40.0f, 300.0f));
    StepRun(1);
    InputControl::pointerUp(0, CENTRE + Vec2(40.0f, 300.0f));
    StepRun(1);
    EXPECT_EQ(rules, std::vector<std::string>{"CharacterChangeLaneLeft"});
    // A new touch is armed again.
    InputControl::tap(CENTRE);
    StepRun(2);
    EXPECT_EQ(rules, (std::vector<std::string>{"CharacterChangeLaneLeft", "CharacterFireWeapon"}));
}

TEST_F(RunInputTest, MovesAreDroppedWhileTheRunIsPausedAndIgnoredWhileTheCharacterIsDead) {
    InputManager::Instance()->DispatchGamePaused();
    Swipe(CENTRE + Vec2(200.0f, 0.0f));
    EXPECT_TRUE(rules.empty());
    InputManager::Instance()->DispatchGameResumed();

    world().Director()->CharacterDeathTriggered(nullptr);
    ASSERT_TRUE(world().Director()->IsCharacterDead());
    // Drops whatever the death itself dispatched, so the list below holds just the two moves.
    rules.clear();
    // The in-run screen stops the surface's touches at the death; the hub's other sources (the
    // keys) still raise moves.
    InputManager::Instance()->DispatchCharacterChangeLaneLeft();
    StepRun(6);
    InputManager::Instance()->DispatchCharacterJump();
    StepRun(36);
    // Both rules are still dispatched after the death; that they are ignored shows in the lane and
    // the ground contact.
    EXPECT_EQ(rules, (std::vector<std::string>{"CharacterChangeLaneLeft", "CharacterJump"}));
    EXPECT_EQ(lane(), Lane::MIDDLE);
    EXPECT_TRUE(gravity().IsGrounded());
}

}  // namespace
}  // namespace kvo::zeph::test
