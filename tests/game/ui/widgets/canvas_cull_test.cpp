/*
 * Checks when a card on a camera canvas is switched off for being outside the screen and which
 * events tell of it. Card builds a holder with the culling component and a child that it switches;
 * Move shifts the holder and steps a frame. Tests then call UpdateCulling or one of the forcing
 * calls and compare the corner count, the card's active flag and the recorded events. Card must
 * come before Move and CardOn, which work on the card made last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace kvo::zeph::test {
namespace {

// The screen is 1080 x 1920; the interface camera shows a camera canvas one unit per pixel,
// centred, so a card at anchored x spans x ± half its width around pixel 540 + x.
class CanvasCullTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        screen = platform::ui::createUIObject("CullCanvas");
        auto* canvas = screen->add<platform::ui::Canvas>();
        canvas->setRenderMode(platform::ui::RenderMode::Camera);
        canvas->setWorldCamera(app().GuiCamera2D());
        step();
    }
    CanvasCull* Card(platform::Vec2 position, platform::Vec2 size = platform::Vec2(200.0f, 200.0f)) {
        platform::Object* holder = UIObject("Holder", screen, size);
        platform::Object* card = UIObject("Card", holder, size);
        // The component sits on the holder and not on the card it switches, so its own object
        // stays active when the card goes off and can bring it back.
        cull = holder->add<CanvasCull>();
        cull->m_CullingObject = platform::ui::rectOf(*card);
        cull->OnCanvasCulled.add([this] { events.push_back("culled"); });
        cull->OnCanvasVisible.add([this] { events.push_back("visible"); });
        // The listeners are already attached, so an event raised during this step is recorded too.
        Move(position);
        return cull;
    }
    void Move(platform::Vec2 position) {
        platform::ui::rectOf(cull->object())->setAnchoredPosition(position);
        step();
    }
    bool CardOn() const { return cull->m_CullingObject->object().activeSelf(); }

    platform::Object* screen = nullptr;
    CanvasCull* cull = nullptr;
    std::vector<std::string> events;
};

TEST_F(CanvasCullTest, ScreenBoundsAreTheScreensPixels) {
    const platform::Rect& bounds = CanvasCull::SCREEN_BOUNDS();
    EXPECT_FLOAT_EQ(bounds.width, float(platform::render::Screen::width()));
    EXPECT_FLOAT_EQ(bounds.height, float(platform::render::Screen::height()));
}

struct CornerCase {
    const char* name;
    platform::Vec2 position;
    platform::Vec2 size;
    int corners;
    bool visible;
};

class CanvasCullCornerTest : public CanvasCullTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CanvasCullCornerTest, CountsTheCornersOnScreen) {
    const CornerCase& c = GetParam();
    Card(c.position, c.size);
    cull->UpdateCulling();
    EXPECT_EQ(cull->VisibleCorners(), c.corners);
    EXPECT_EQ(cull->IsVisible(), c.visible);
    EXPECT_EQ(CardOn(), c.visible);
    // The count is 0 or 1 copies of the text: a card starts out visible, so finding it on screen
    // raises nothing.
    EXPECT_EQ(events, (std::vector<std::string>(c.visible ? 0 : 1, "culled")));
}

// Pixel 0 is inside and pixel 1080 is outside. At x -640 a card 200 wide spans -200 to 0 and has
// two corners in; at 640 it spans 1080 to 1280 and has none. At 600, 1000 it spans 1040 to 1240
// and 1860 to 2060, so one corner is in. A card that covers or crosses the screen has no corner in
// and still counts as visible.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasCullCornerTest,
    ::testing::Values(CornerCase{"Centred", {0.0f, 0.0f}, {200.0f, 200.0f}, 4, true},
                      CornerCase{"LeftOfTheScreen", {-800.0f, 0.0f}, {200.0f, 200.0f}, 0, false},
                      CornerCase{"RightEdgeOnPixelZero", {-640.0f, 0.0f}, {200.0f, 200.0f}, 2, true},
                      CornerCase{"LeftEdgeOnTheWidth", {640.0f, 0.0f}, {200.0f, 200.0f}, 0, false},
                      CornerCase{"OneCornerIn", {600.0f, 1000.0f}, {200.0f, 200.0f}, 1, true},
                      CornerCase{"LargerThanTheScreen", {0.0f, 0.0f}, {3000.0f, 4000.0f}, 0, true},
                      CornerCase{"WideBandAcrossTheScreen", {0.0f, 0.0f}, {3000.0f, 100.0f}, 0, true},
                      CornerCase{"WideBandBelowTheScreen", {0.0f, -1100.0f}, {3000.0f, 100.0f}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasCullTest, EventsComeOnlyOnChangesAndForcingAlwaysRaises) {
    Card({-900.0f, 0.0f});
    cull->UpdateCulling();
    cull->UpdateCulling();
    // The card spans -410 to -210 and is still off screen, so moving it raises no second event.
    Move({-850.0f, 0.0f});
    cull->UpdateCulling();
    EXPECT_EQ(events, (std::vector<std::string>{"culled"}));
    // Now it spans -160 to 40 and reaches into the screen.
    Move({-600.0f, 0.0f});
    cull->UpdateCulling();
    cull->UpdateCulling();
    EXPECT_EQ(events, (std::vector<std::string>{"culled", "visible"}));
    EXPECT_TRUE(CardOn());

    // Forcing reports all four corners, though two are off screen, and raises the event again for
    // a card that is already visible.
    cull->ForceVisibility();
    EXPECT_EQ(cull->VisibleCorners(), 4);
    cull->ForceCulling();
    EXPECT_FALSE(CardOn());
    EXPECT_FALSE(cull->IsVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"culled", "visible", "visible", "culled"}));
}

}  // namespace
}  // namespace kvo::zeph::test
