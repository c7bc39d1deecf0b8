#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace platform::ui::testing {
namespace {

class DeepRectChainTest : public UiTest {};

// Far deeper than any recursive walk survives on the sanitizers' stack.
constexpr int kDepth = 100'000;

// Each level stretches over its parent, 1 unit in from every side and 1 unit up: the rects and
// positions at the bottom follow from the depth alone.
TEST_F(DeepRectChainTest, AHundredThousandLevelChainBuildsMovesLaysOutAndFrees) {
    const size_t before = engine().graph().liveObjectCount();
    Object* top = box("Chain", root, Vec2(0, 0), Vec2(300'000, 300'000), false);
    Object* last = top;
    for (int i = 1; i < kDepth; ++i) {
        last = createUIObject("L", &last->transform());
        RectTransform& r = rt(last);
        r.setAnchorMin(Vec2(0, 0));
        r.setAnchorMax(Vec2(1, 1));
        r.setSizeDelta(Vec2(-2, -2));
        r.setAnchoredPosition(Vec2(0, 1));
    }
    last->add<Image>();
    // The layout pass walks the whole chain below its group; the first level keeps its own rect.
    top->add<VerticalLayout>();
    top->transform().child(0)->object().add<LayoutElement>()->setIgnoreLayout(true);
    EXPECT_EQ(engine().graph().liveObjectCount(), before + kDepth);

    const float side = 300'000.0f - 2.0f * float(kDepth - 1);
    EXPECT_FLOAT_EQ(rt(last).rect().width, side);
    EXPECT_FLOAT_EQ(last->transform().position().y, float(kDepth - 1));
    rt(top).setAnchoredPosition(Vec2(7, 0));
    EXPECT_FLOAT_EQ(last->transform().position().x, 7.0f);
    EXPECT_FLOAT_EQ(rt(last).worldCorners()[0].x, 7.0f - side / 2.0f);
    step();  // layout, render and the event system's pass over the chain
    EXPECT_FLOAT_EQ(rt(last).rect().width, side);

    top->setActive(false);
    step();
    top->setActive(true);
    destroy(top);
    step();
    EXPECT_EQ(engine().graph().liveObjectCount(), before);
}

}  // namespace
}  // namespace platform::ui::testing
