/*
 * Drives a health bar whose fill steps at once while a ghost behind it waits, then shrinks to the
 * same width, and whose glow flashes on a change. Build lays out the parts at full width and picks
 * the factory for the depletion direction. Tests set a health fraction, let time pass and compare
 * widths and ends. The ghost runs on the animation delta time of DeltaTimeManager, a shared
 * singleton, so each test starts with it set to 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/run/game_health_bar_controller.hpp"

namespace kvo::zeph::test {
namespace {

using Depletion = GameHealthBarController::DepletionType;
constexpr float WIDTH = 400.0f;
constexpr float START_X = 50.0f;

class GameHealthBarControllerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for before going on.
        if (HasFatalFailure()) return;
        DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);
    }
    void TearDown() override {
        // bar is still null when a test ended before Build.
        if (bar) bar->Dispose();
        WidgetTest::TearDown();
    }

    // A bar of WIDTH whose parts keep their left end (pivot and anchors at the left middle).
    void Build(Depletion type) {
        platform::Object* root = UIObject("Bar", nullptr, platform::Vec2(WIDTH, 40.0f));
        // Fill and ghost get the same size, place and left pivot, so any difference between them
        // later comes from the controller.
        const auto part = [&](const std::string& name) {
            platform::Object* object = UIObject(name, root, platform::Vec2(WIDTH, 40.0f));
            platform::ui::RectTransform* rect = platform::ui::rectOf(*object);
            rect->setAnchorMin(platform::Vec2(0.0f, 0.5f));
            rect->setAnchorMax(platform::Vec2(0.0f, 0.5f));
            rect->setPivot(platform::Vec2(0.0f, 0.5f));
            rect->setAnchoredPosition(platform::Vec2(START_X, 0.0f));
            object->add<platform::ui::Image>();
            return rect;
        };
        ghost = part("FillAnim");
        fill = part("Fill");
        glow = UIObject("Glow", root)->add<platform::ui::CanvasGroup>();
        bar = type == Depletion::LEFT_TO_RIGHT
                  ? GameHealthBarController::CreateLeftToRightDepletionBar(fill, ghost, glow)
                  : GameHealthBarController::CreateRightToLeftDepletionBar(fill, ghost, glow);
    }
    float FillWidth() { return fill->rect().width; }
    float GhostWidth() { return ghost->rect().width; }
    bool GhostShown() { return ghost->object().activeSelf(); }
    // The right end of a part, in its parent's space.
    static float RightEnd(platform::ui::RectTransform* rect) {
        // The pivot is at the left end, so the local position is the left edge and adding the
        // width gives the right one.
        return rect->localPosition().x + rect->rect().width;
    }

    std::shared_ptr<GameHealthBarController> bar;
    platform::ui::RectTransform* fill = nullptr;
    platform::ui::RectTransform* ghost = nullptr;
    platform::ui::CanvasGroup* glow = nullptr;
};

TEST_F(GameHealthBarControllerTest, GhostWaitsASecondAfterTheLastHitThenShrinksByTheShareItLoses) {
    Build(Depletion::RIGHT_TO_LEFT);
    EXPECT_FALSE(GhostShown());
    const float left = fill->localPosition().x;
    // The hits fall at 0, 0.2 and 0.4 s. Each one starts the one-second wait again, so the ghost
    // is still at full width when the loop ends at 0.6 s.
    for (float fraction : {0.8f, 0.6f, 0.5f}) {
        bar->UpdateHealthToPercentage(fraction);
        EXPECT_FLOAT_EQ(FillWidth(), fraction * WIDTH) << "the fill steps at once";
        EXPECT_FLOAT_EQ(fill->localPosition().x, left) << "the left end stays";
        stepSeconds(0.2);
    }
    EXPECT_TRUE(GhostShown());
    EXPECT_FLOAT_EQ(GhostWidth(), WIDTH);

    // The run clock stands still: so does the ghost.
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(0.0f);
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(GhostWidth(), WIDTH);
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(1.0f);

    // 0.2 s of the delay had passed; it loses half its width, so it shrinks over 0.5 s.
    stepSeconds(0.9);
    EXPECT_LT(GhostWidth(), WIDTH);
    EXPECT_GT(GhostWidth(), 0.75f * WIDTH);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(GhostWidth(), 0.5f * WIDTH);
    EXPECT_FALSE(GhostShown());
}

TEST_F(GameHealthBarControllerTest, LeftToRightBarKeepsItsRightEndAndItsGhostFollows) {
    Build(Depletion::LEFT_TO_RIGHT);
    const float right = RightEnd(fill);
    bar->UpdateHealthToPercentage(0.25f);
    EXPECT_FLOAT_EQ(FillWidth(), 0.25f * WIDTH);
    // The width falls from 400 to 100, so the left end has to move right by 300 to hold the right
    // end in place.
    EXPECT_FLOAT_EQ(RightEnd(fill), right);
    // One second of waiting and 0.75 s for the lost three quarters make 1.75 s, so two seconds are
    // enough.
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(GhostWidth(), 0.25f * WIDTH);
    EXPECT_FLOAT_EQ(RightEnd(ghost), right);
}

TEST_F(GameHealthBarControllerTest, GrowingBarTakesTheNewWidthWithoutAShrink) {
    Build(Depletion::RIGHT_TO_LEFT);
    bar->UpdateHealthToPercentage(0.5f);
    stepSeconds(2.0);
    bar->UpdateHealthToPercentage(1.0f);
    EXPECT_FLOAT_EQ(FillWidth(), WIDTH);
    // Growth also shows the ghost and starts the wait. At 0.9 s it still has the old 200, covered
    // by the wider fill; at 1.1 s it has jumped to 400 and is hidden.
    stepSeconds(0.9);
    EXPECT_TRUE(GhostShown());
    EXPECT_FLOAT_EQ(GhostWidth(), 0.5f * WIDTH) << "never seen shrinking";
    stepSeconds(0.2);
    EXPECT_FALSE(GhostShown());
    EXPECT_FLOAT_EQ(GhostWidth(), WIDTH);
}

struct GlowCase {
    const char* name;
    float fraction;
    bool pulsesOn;
};

class HealthGlowTest : public GameHealthBarControllerTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(HealthGlowTest, GlowFlashesOnceAndPulsesOnOnlyInTheCriticalRange) {
    Build(Depletion::LEFT_TO_RIGHT);
    bar->UpdateHealthToPercentage(GetParam().fraction);
    EXPECT_FLOAT_EQ(glow->alpha(), 0.0f);
    stepSeconds(0.3);
    EXPECT_GT(glow->alpha(), 0.8f) << "every change flashes";
    // The total is now 2.55 s, long after a single flash of 0.6 s is over. The extra 0.15 s keeps
    // the sample off a multiple of 0.6 s, where a repeating pulse would be at its low point.
    stepSeconds(0.3 + 0.6 * 3 + 0.15);
    if (GetParam().pulsesOn)
        EXPECT_GT(glow->alpha(), 0.25f);
    else
        EXPECT_FLOAT_EQ(glow->alpha(), 0.0f);
    EXPECT_EQ(bar->IsHealthInCriticalRange(), GetParam().pulsesOn);
}

// The limit of 0.05 itself still counts as critical, while 0.051 does not. Zero is outside the
// range as well: an empty bar flashes once and then stays dark.
INSTANTIATE_TEST_SUITE_P(Fractions, HealthGlowTest,
                         ::testing::Values(GlowCase{"AtTheCriticalLimit", 0.05f, true},
                                           GlowCase{"JustAboveIt", 0.051f, false},
                                           GlowCase{"Empty", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
