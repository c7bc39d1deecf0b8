/*
 * Tests of a horizontal carousel that comes to rest with one of its cards centred. A helper builds
 * the view, its content and the cards, and writes the carousel's events as text into `journal` and
 * `offsets`, so that tests can compare which events came and in what order. Tests then ask for an
 * index or drag with simulated pointer input, step frames and check where the content stopped.
 * Sounds are counted too, because an animated or dragged move ticks once for each change of focus
 * while an immediate one is silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/delayed/update_handle.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/layout_group.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"

namespace kvo::zeph::test {
namespace {

// With card i centred the content's x is -SPACING * i, for example -600 for card 3.
constexpr float SPACING = 200.0f;

class CarouselTest : public WidgetTest {
protected:
    // A carousel of `children` cards, `spacing` apart, not yet started (its object inactive).
    ElementSnapScrollRect* Make(int children = 5, float spacing = SPACING, float contentWidth = -1.0f) {
        platform::Object* view = UIObject("Carousel", nullptr, platform::Vec2(400.0f, 300.0f));
        view->setActive(false);
        view->add<platform::ui::NonDrawingGraphic>();
        carousel = view->add<ElementSnapScrollRect>();
        // A negative width asks for one that fits the cards: five cards 200 apart give 800. The
        // max() keeps zero cards from producing a negative width.
        if (contentWidth < 0.0f) contentWidth = spacing * float(std::max(children - 1, 0));
        platform::Object* content = UIObject("Content", view, platform::Vec2(contentWidth, 100.0f));
        content->add<platform::ui::HorizontalLayout>()->setSpacing(spacing);
        for (int i = 0; i < children; ++i)
            UIObject("Card" + std::to_string(i), content, platform::Vec2(150.0f, 100.0f));
        carousel->setContent(platform::ui::rectOf(*content));
        carousel->setVertical(false);
        carousel->setMovementType(platform::ui::MovementType::Unrestricted);
        // The listeners are added before activation, so events raised before and during the start
        // are recorded as well.
        carousel->OnFocusedIndexChanged.add(
            [this](int i) { journal.push_back("focused " + std::to_string(i)); });
        carousel->OnElementCentered.add([this](int i) { journal.push_back("centred " + std::to_string(i)); });
        carousel->OnRelativeContentOffsetChanged.add([this](float f) {
            char text[32];
            // Offsets are rounded to two decimals so they compare as text, and kept in their own
            // list so they do not break up the order of events in `journal`.
            std::snprintf(text, sizeof text, "offset %.2f", f);
            offsets.push_back(text);
        });
        carousel->OnUserInput.add([this] { journal.push_back("input"); });
        carousel->OnScrollDrag.add([this] { ++scrollDrags; });
        return carousel;
    }
    // Activates and starts it at `index`.
    void Start(int index = 0) {
        // Asked for before activation, so the carousel remembers the index and centres it when it
        // starts.
        carousel->FocusOnIndexImmediate(index);
        carousel->object().setActive(true);
        step();
        journal.clear();
        offsets.clear();
        // Reading the plays also empties them, so sounds from the start are not counted later.
        Plays();
    }
    float X() const { return carousel->content()->anchoredPosition().x; }
    platform::Vec2 Centre() const {
        const auto corners = platform::ui::rectOf(carousel->object())->worldCorners();
        return platform::Vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    // Drags the content by dx pixels over `frames` frames, holds still for `hold` frames, releases.
    void DragAndHold(float dx, int frames, int hold) {
        using platform::input::InputControl;
        const platform::Vec2 c = Centre();
        InputControl::pointerDown(0, c);
        // Pointer events are spread over separate frames so that the carousel sees a press, then a
        // move, then the drag itself.
        step();
        // The drag begins with this move, so the content follows only what comes after it.
        const platform::Vec2 begin = c + platform::Vec2(dx < 0 ? -30.0f : 30.0f, 0.0f);
        InputControl::pointerMove(0, begin);
        step();
        for (int i = 1; i <= frames; ++i) {
            // Moves in equal parts, for example 25 units a frame for 500 units over 20 frames.
            InputControl::pointerMove(0, begin + platform::Vec2(dx * float(i) / float(frames), 0.0f));
            step();
        }
        // The pointer is still down here. A long hold lets the drag velocity die away, while a
        // short one releases the content with some speed left.
        step(hold);
        InputControl::pointerUp(0, begin + platform::Vec2(dx, 0.0f));
        step();
    }
    // Counts the sounds played since the last read. A sound other than the scroll tick fails the
    // check but is still counted.
    int UIScrollPlays() {
        int n = 0;
        for (const Play& play : Plays()) {
            EXPECT_EQ(play, (Play{"UIScroll.asset", UI}));
            ++n;
        }
        return n;
    }

    ElementSnapScrollRect* carousel = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> offsets;
    int scrollDrags = 0;
};

using Journal = std::vector<std::string>;

TEST_F(CarouselTest, ImmediateFocusBeforeTheStartIsRememberedAndCentredByIt) {
    struct Case {
        const char* name;
        int index;
        Journal before, atStart;
    };
    // Before the start an index is reported as given, even 9 of five cards. The start limits it to
    // 4, and since that changes the focused index, "focused 4" follows "centred 4". An index in
    // range does not change, so the start reports just the centring.
    const Case cases[] = {
        {"in range", 2, {"focused 2"}, {"centred 2"}},
        {"past the end", 9, {"focused 9"}, {"centred 4", "focused 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        carousel->FocusOnIndexImmediate(c.index);
        EXPECT_EQ(journal, c.before);
        journal.clear();
        carousel->object().setActive(true);
        step();
        EXPECT_EQ(journal, c.atStart);
        EXPECT_FLOAT_EQ(X(), -SPACING * float(std::min(c.index, 4)));
        EXPECT_EQ(carousel->UpdateHandle()->ID(), "[UH] - Carousel");
        platform::destroy(&carousel->object());
        journal.clear();
        offsets.clear();
        step();
    }
}

TEST_F(CarouselTest, ImmediateFocusAfterTheStartReportsWithoutASound) {
    Make();
    Start();
    carousel->FocusOnIndexImmediate(3);
    EXPECT_EQ(journal, (Journal{"centred 3", "focused 3"}));
    EXPECT_EQ(offsets, (Journal{"offset 3.00"}));
    EXPECT_FLOAT_EQ(X(), -600.0f);
    journal.clear();
    // Asking for the same index centres it again but reports no change of focus.
    carousel->FocusOnIndexImmediate(3);
    EXPECT_EQ(journal, (Journal{"centred 3"}));
    // A negative index is limited to the first card.
    carousel->FocusOnIndexImmediate(-4);
    EXPECT_EQ(carousel->FocusedIndex(), 0);
    step();
    EXPECT_EQ(UIScrollPlays(), 0);
}

struct ReleaseCase {
    const char* name;
    float drag;  // content units; the view has no scaling
    int centred;
};

class CarouselReleaseTest : public CarouselTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(CarouselReleaseTest, ReleaseAtRestSnapsToTheNearestElementWithHalvesToEven) {
    const ReleaseCase& c = GetParam();
    Make();
    Start();
    // Held until the drag velocity has decayed to nothing.
    DragAndHold(c.drag, 20, 700);
    ASSERT_TRUE(stepUntil([&] { return carousel->IsAnElementCurrentlyCentered(); }, 300, "snap"));
    EXPECT_FLOAT_EQ(X(), -SPACING * float(c.centred));
    ASSERT_FALSE(journal.empty());
    // The drag reports input before any change of focus, and centring is the last event once the
    // snap is over.
    EXPECT_EQ(journal.front(), "input");
    EXPECT_EQ(journal.back(), "centred " + std::to_string(c.centred));
    EXPECT_EQ(carousel->FocusedIndex(), c.centred);
    EXPECT_GT(scrollDrags, 0);
    // One tick per element crossed on the way, and back.
    int changes = 0;
    // rfind() with position 0 matches only at the start of the entry, and the bool result adds one
    // for each match.
    for (const std::string& entry : journal) changes += entry.rfind("focused", 0) == 0;
    EXPECT_EQ(UIScrollPlays(), changes);
}

// The card is the dragged distance over 200, rounded with halves to even: 500 gives 2.5 and card
// 2, 700 gives 3.5 and card 4, 240 gives 1.2 and card 1. A drag of 800.5 gives 4.0025, still card
// 4.
INSTANTIATE_TEST_SUITE_P(Cases, CarouselReleaseTest,
                         ::testing::Values(ReleaseCase{"TwoAndAHalf", -500.0f, 2},
                                           ReleaseCase{"ThreeAndAHalf", -700.0f, 4},
                                           ReleaseCase{"OnePointTwo", -240.0f, 1},
                                           ReleaseCase{"PastTheLastByLessThanOne", -800.5f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarouselTest, FocusOnIndexAnimatesToTheClampedIndex) {
    struct Case {
        const char* name;
        int from, index, centred;
        double seconds;  // (distance / 0.4889)^0.135 × 0.675, and a little
    };
    // Three cards are 600 units and take about 1.76 seconds by the formula above, and two cards
    // are 400 units and take about 1.67.
    const Case cases[] = {
        {"three on", 0, 3, 3, 1.9},
        {"past the end", 1, 9, 4, 1.9},
        {"negative", 2, -2, 0, 1.8},
        {"already centred", 1, 1, 1, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Start(c.from);
        carousel->FocusOnIndex(c.index);
        // With the target already centred there is no animation to catch halfway.
        if (c.index != c.from) {
            stepSeconds(c.seconds * 0.5);
            EXPECT_FALSE(carousel->IsAnElementCurrentlyCentered());
        }
        stepSeconds(c.seconds);
        EXPECT_TRUE(carousel->IsAnElementCurrentlyCentered());
        EXPECT_FLOAT_EQ(X(), -SPACING * float(c.centred));
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), "centred " + std::to_string(c.centred));
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "centred " + std::to_string(c.centred)), 1);
        // One tick per card passed, so going from card 1 to card 4 plays three.
        EXPECT_EQ(UIScrollPlays(), std::abs(c.centred - c.from));
        platform::destroy(&carousel->object());
        journal.clear();
        step();
    }
}

TEST_F(CarouselTest, FlickPastAnEndWaitsForRestInsteadOfAnimating) {
    Make();
    Start();
    // Pulls the content to the right of the first card and lets go while it is still moving, so it
    // leaves with velocity.
    ui().drag(carousel->object().path(), platform::Vec2(300.0f, 0.0f), 3);
    EXPECT_FALSE(carousel->IsAnElementCurrentlyCentered());
    // Card 0 is the nearest throughout, yet it must not be reported as centred while the content
    // still drifts.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "centred 0"), 0);
    ASSERT_TRUE(stepUntil([&] { return carousel->IsAnElementCurrentlyCentered(); }, 1200, "rest"));
    EXPECT_EQ(journal.back(), "centred 0");
    EXPECT_EQ(carousel->velocity(), platform::Vec2(0.0f));
}

TEST_F(CarouselTest, NewDragStopsARunningSnapWithoutCentring) {
    Make();
    Start();
    carousel->FocusOnIndex(4);
    stepSeconds(0.3);
    journal.clear();
    using platform::input::InputControl;
    InputControl::pointerDown(0, Centre());
    step();
    InputControl::pointerMove(0, Centre() + platform::Vec2(-40.0f, 0.0f));  // the drag begins
    step();
    EXPECT_EQ(journal, (Journal{"input"}));
    // A position strictly between the first and last card shows that the snap was under way and
    // had not finished.
    const float stoppedAt = X();
    EXPECT_LT(stoppedAt, 0.0f);
    EXPECT_GT(stoppedAt, -800.0f);
    // The whole way to card 4 takes about 1.83 seconds, so a snap that was still running would
    // have reached -800 by now.
    stepSeconds(2.5);
    EXPECT_FLOAT_EQ(X(), stoppedAt);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "centred 4"), 0);
    InputControl::pointerUp(0, Centre() + platform::Vec2(-40.0f, 0.0f));
    step();
}

TEST_F(CarouselTest, SnapTargetStaysInsideTheChildrenOfAWiderContent) {
    Make(3, SPACING, 800.0f);
    Start();
    // The content is wide enough for five cards but holds three. The drag ends 3.5 spacings along,
    // which rounds to 4 and is then limited to card 2, at -400.
    DragAndHold(-700.0f, 20, 700);
    ASSERT_TRUE(stepUntil([&] { return carousel->IsAnElementCurrentlyCentered(); }, 300, "snap"));
    EXPECT_FLOAT_EQ(X(), -400.0f);
    EXPECT_EQ(journal.back(), "centred 2");
}

TEST_F(CarouselTest, WithoutChildrenOrSpacingNothingDividesByZero) {
    Make(0);
    Start();
    // With no cards each requested index becomes 0 and the content stays where it is.
    carousel->FocusOnIndexImmediate(5);
    EXPECT_EQ(carousel->FocusedIndex(), 0);
    carousel->FocusOnIndex(3);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    platform::destroy(&carousel->object());
    step();

    // A layout without spacing keeps the pre-start form and the current index.
    Make(5, 0.0f);
    Start(2);
    EXPECT_FLOAT_EQ(carousel->ElementSpacing(), 0.0f);
    EXPECT_EQ(carousel->FocusedIndex(), 2);
    // With a spacing of 0, dividing the offset by it would give an infinite or undefined index.
    // The focus has to stay on card 2 and the position has to stay finite.
    DragAndHold(-150.0f, 10, 60);
    stepSeconds(1.0);
    EXPECT_EQ(carousel->FocusedIndex(), 2);
    EXPECT_TRUE(std::isfinite(X()));
}

TEST_F(CarouselTest, DisabledCarouselTakesNoInput) {
    Make();
    Start();
    carousel->setEnabled(false);
    ui().drag(carousel->object().path(), platform::Vec2(-300.0f, 0.0f), 5);
    stepSeconds(1.0);
    // Not even the input event is reported while the component is disabled.
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
