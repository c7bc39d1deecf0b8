/*
 * Tests of an arrow that hints at more content to scroll to, and of a handler that runs a top and
 * a bottom arrow. An arrow fades in through its canvas group, after a delay or at once, bobs along
 * one axis and passes on presses. The handler is fed scroll positions, with 1 at the top and 0 at
 * the bottom. It hides both arrows while the position moves, and at rest shows those whose
 * direction still has room. The tests step simulated time and read visibility, clickability and
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/scroll_indicator.hpp"
#include "ui/widgets/scroll_indicator_handler.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

class ScrollIndicatorTest : public WidgetTest {
protected:
    ScrollIndicator* Make(const std::string& name, bool horizontal = false, bool invert = false,
                          bool withButton = true) {
        platform::Object* object = UIObject(name, nullptr, platform::Vec2(80.0f, 80.0f));
        object->setActive(false);
        object->add<platform::ui::CanvasGroup>();
        object->add<platform::ui::NonDrawingGraphic>();
        if (withButton) object->add<SFXButton>();
        auto* indicator = object->add<ScrollIndicator>();
        // The direction flags are set while the object is inactive, so they are in place before
        // the arrow first runs.
        indicator->m_HorizontalAnimDirection = horizontal;
        indicator->m_InvertAnimDirection = invert;
        object->setActive(true);
        return indicator;
    }
    static platform::ui::CanvasGroup& Group(ScrollIndicator* indicator) {
        return *indicator->object().get<platform::ui::CanvasGroup>();
    }
};

TEST_F(ScrollIndicatorTest, DelayedShowTurnsClickableAfterASecondAndFullyVisibleAfterTwoAndAHalf) {
    ScrollIndicator* indicator = Make("Arrow");
    EXPECT_FLOAT_EQ(Group(indicator).alpha(), 0.0f);
    // The first argument shows or hides, the second skips the delay and the fade.
    indicator->Toggle(true, false);
    stepSeconds(0.5);
    indicator->Toggle(true, false);  // already showing: not restarted
    stepSeconds(0.4);
    EXPECT_FALSE(Group(indicator).interactable());
    EXPECT_FLOAT_EQ(Group(indicator).alpha(), 0.0f);
    // 1.05 seconds have now passed since the first call. Had the repeated call restarted the
    // delay, the arrow would not turn clickable until 1.5 seconds.
    stepSeconds(0.15);
    EXPECT_TRUE(Group(indicator).interactable());
    EXPECT_TRUE(Group(indicator).blocksRaycasts());
    EXPECT_LT(Group(indicator).alpha(), 0.2f);
    // Ends at 2.55 seconds, just after the fade that starts at one second is complete.
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(Group(indicator).alpha(), 1.0f);
}

TEST_F(ScrollIndicatorTest, HideDuringTheDelayStopsTheShow) {
    ScrollIndicator* indicator = Make("Arrow");
    indicator->Toggle(true, false);
    stepSeconds(0.5);
    indicator->Toggle(false, true);
    EXPECT_FALSE(indicator->IsActive());
    // Longer than the 2.5 seconds a whole delayed show takes, so a show that was still pending
    // would be visible by now.
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(Group(indicator).alpha(), 0.0f);
    EXPECT_FALSE(Group(indicator).interactable());
}

TEST_F(ScrollIndicatorTest, ImmediateShowIsClickableAtOnceAndPressesReachLateSubscribers) {
    ScrollIndicator* indicator = Make("Arrow");
    indicator->Toggle(true, true);
    EXPECT_FLOAT_EQ(Group(indicator).alpha(), 1.0f);
    EXPECT_TRUE(Group(indicator).interactable());
    int presses = 0;
    // Subscribed after the arrow is already showing, and the press must still arrive.
    indicator->OnPress.add([&] { ++presses; });
    ASSERT_TRUE(ui().click(indicator->object().path()));
    EXPECT_EQ(presses, 1);
    indicator->Reset();
    // After a reset the arrow no longer takes clicks, so the click finds nothing to press.
    EXPECT_FALSE(ui().click(indicator->object().path()));

    // Without a button there is nothing to press.
    ScrollIndicator* plain = Make("Plain", false, false, false);
    plain->OnPress.add([&] { ++presses; });
    plain->Toggle(true, true);
    ui().click(plain->object().path());
    // The count stays at one from the first arrow, although the plain arrow is visible and has a
    // subscriber.
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollIndicatorTest, BobsAlongItsAxisOnGameTime) {
    struct Case {
        const char* name;
        bool horizontal, invert;
    };
    const Case cases[] = {{"vertical", false, false}, {"horizontal inverted", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollIndicator* indicator = nullptr;
        {
            platform::Object* object = UIObject("Bob", nullptr, platform::Vec2(80.0f, 80.0f));
            object->setActive(false);
            // Set before activation, because the arrow bobs around the position it had when it
            // started. The three different values show which axis moves.
            object->transform().setLocalPosition(platform::Vec3(100.0f, 50.0f, 3.0f));
            object->add<platform::ui::CanvasGroup>();
            indicator = object->add<ScrollIndicator>();
            indicator->m_HorizontalAnimDirection = c.horizontal;
            indicator->m_InvertAnimDirection = c.invert;
            object->setActive(true);
        }
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 90; ++i) {
            step();
            const platform::Vec3 p = indicator->object().transform().localPosition();
            // The swing is 6 units with a period of 2 * pi / 5, about 1.26 seconds. It is taken
            // from the global game time, so its phase does not depend on when the arrow was
            // created. Inverting flips the sign.
            const float a = 6.0f * std::sin(5.0f * platform::Time::time()) * (c.invert ? -1.0f : 1.0f);
            EXPECT_NEAR(c.horizontal ? p.x : p.y, (c.horizontal ? 100.0f : 50.0f) + a, 1e-3f);
            EXPECT_FLOAT_EQ(c.horizontal ? p.y : p.x, c.horizontal ? 50.0f : 100.0f);
            EXPECT_FLOAT_EQ(p.z, 3.0f);
            const float moving = c.horizontal ? p.x : p.y;
            low = std::min(low, moving);
            high = std::max(high, moving);
        }
        // From 6 below to 6 above is 12. The tolerance allows for peaks that fall between two
        // frames, and the loop has to cover a whole period to meet both ends.
        EXPECT_NEAR(high - low, 12.0f, 0.2f);
        platform::destroy(&indicator->object());
    }
}

// One scroll history: the position given to Init(), the positions that follow one per frame, and
// which arrows should be showing at the end.
struct HandlerCase {
    const char* name;
    float start;
    std::vector<float> updates;
    bool top, bottom;
};

class ScrollIndicatorHandlerTest : public ScrollIndicatorTest,
                                   public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(ScrollIndicatorHandlerTest, ShowsTheArrowsOfTheOpenDirectionsAtRest) {
    const HandlerCase& c = GetParam();
    platform::Object* object = UIObject("List");
    auto* handler = object->add<ScrollIndicatorHandler>();
    handler->m_TopIndicator = Make("Top");
    handler->m_BottomIndicator = Make("Bottom");
    // Both arrows are assigned before Init(), which may already show one of them.
    handler->Init(c.start);
    for (float p : c.updates) {
        handler->UpdateState(p);
        step();
    }
    // Outlasts the 2.5 seconds of a delayed show, so an arrow that is meant to appear has reached
    // full alpha.
    stepSeconds(2.6);
    EXPECT_EQ(handler->m_TopIndicator->IsActive(), c.top);
    EXPECT_EQ(handler->m_BottomIndicator->IsActive(), c.bottom);
    EXPECT_FLOAT_EQ(Group(handler->m_TopIndicator.get()).alpha(), c.top ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Group(handler->m_BottomIndicator.get()).alpha(), c.bottom ? 1.0f : 0.0f);
    // Never clickable.
    EXPECT_FALSE(Group(handler->m_TopIndicator.get()).interactable());
    EXPECT_FALSE(Group(handler->m_BottomIndicator.get()).interactable());
}

// Rest is noticed by an update that barely differs from the one before: 0.5 to 0.505 counts as
// rest, 0.5 to 0.4 as movement. A single update to 0.5 therefore hides both arrows for good,
// however long it waits. Positions near an end count as that end, so 0.995 leaves just the bottom
// arrow and 0.005 just the top one. A start at 0 keeps both hidden whatever follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollIndicatorHandlerTest,
    ::testing::Values(HandlerCase{"StartAtZeroIsNotScrollable", 0.0f, {0.5f, 0.5f}, false, false},
                      HandlerCase{"StartAtTopShowsTheBottomArrow", 1.0f, {}, false, true},
                      HandlerCase{"ScrollingHidesBoth", 1.0f, {0.5f}, false, false},
                      HandlerCase{"KeepsMovingKeepsBothHidden", 1.0f, {0.5f, 0.4f, 0.3f}, false, false},
                      HandlerCase{"RestInTheMiddleShowsBoth", 1.0f, {0.5f, 0.505f}, true, true},
                      HandlerCase{"RestNearTheTop", 1.0f, {0.5f, 0.995f, 0.995f}, false, true},
                      HandlerCase{"RestNearTheBottom", 1.0f, {0.005f, 0.005f}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollIndicatorTest, DisposedHandlerTakesItsIndicatorsWithIt) {
    platform::Object* object = UIObject("List");
    auto* handler = object->add<ScrollIndicatorHandler>();
    // This reference tests false once the arrow has been destroyed, so it can be checked after the
    // handler is disposed of.
    platform::Ref<ScrollIndicator> top = Make("Top");
    handler->m_TopIndicator = top;
    handler->m_BottomIndicator = Make("Bottom");
    handler->Init(1.0f);
    handler->Dispose();
    // Gives the destruction a frame to take effect before the reference is read.
    step();
    EXPECT_FALSE(top);
}

}  // namespace
}  // namespace kvo::zeph::test
