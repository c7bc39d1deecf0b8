#include <gtest/gtest.h>

#include "platform/render/material.hpp"
#include "platform/render/tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/tweens.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

using UiTweenTest = ui::testing::UiTest;

TEST_F(UiTweenTest, ShortcutsReachTheirEndAndDieWithTheirObject) {
    Object* panel = box("Panel", root, Vec2(0), Vec2(100, 100));
    auto* group = panel->add<CanvasGroup>();
    group->setAlpha(0);
    tweenAlpha(group, 1.0f, 0.5f);
    tweenAnchoredY(&rt(panel), -100.0f, 0.5f);
    tweenColor(panel->get<Image>(), Color::red, 0.5f);
    auto material = std::make_shared<render::Material>(nullptr, "Bloom");
    render::tweenColor(material, Color(0, 0, 1, 1), 0.5f, "_Tint");
    stepSeconds(0.25);
    EXPECT_GT(group->alpha(), 0.5f) << "OutQuad is past half way at half time";
    EXPECT_LT(group->alpha(), 1.0f);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(rt(panel).anchoredPosition().y, -100.0f);
    EXPECT_EQ(panel->get<Image>()->color(), Color::red);
    EXPECT_EQ(material->getColor("_Tint"), Color(0, 0, 1, 1));

    tweenAnchoredX(&rt(panel), 300.0f, 1.0f);
    step();
    destroy(panel);
    step(70);
    logs().expectNoErrors();
    EXPECT_FALSE(tweenFillAmount(nullptr, 1.0f, 1.0f).isActive());
    EXPECT_TRUE(logs().contains("tweenFillAmount: the component is null"));
}

}  // namespace
