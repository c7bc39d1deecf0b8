#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/math/rotation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tween_fixture.hpp"

using namespace platform;
using namespace platform::tween;

namespace {

class TransformTweensTest : public tweentest::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        parent = &createObject("Parent")->transform();
        parent->setPosition(Vec3(10, 0, 0));
        t = &createObject("Child", parent)->transform();
    }

    void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    Transform* parent = nullptr;
    Transform* t = nullptr;
};

TEST_F(TransformTweensTest, MovesAndScalesReachTheirEnds) {
    localMove(t, Vec3(1, 2, 3), 0.5f);
    step(2);
    expectNear(t->localPosition(), Vec3(1, 2, 3));
    localMoveY(t, 5.0f, 0.5f).ease(Ease::Linear);
    step();
    expectNear(t->localPosition(), Vec3(1, 3.5f, 3));
    step();
    move(t, Vec3(0, 0, 0), 0.25f);
    moveZ(parent, 4.0f, 0.25f);
    localScale(t, 2.0f, 0.25f);
    step();
    expectNear(parent->position(), Vec3(10, 0, 4));
    expectNear(t->localPosition(), Vec3(-10, 0, 0));  // moved in world space before the parent moved
    expectNear(t->localScale(), Vec3(2.0f));
}

// A rect transform's local position comes from its anchors: an axis tween goes through its setter.
TEST_F(TransformTweensTest, AxisTweensOfRectTransformsMoveTheirAnchoredPosition) {
    Object* canvas = ui::createUIObject("Canvas");
    static_cast<ui::RectTransform&>(canvas->transform()).setSizeDelta(Vec2(200, 100));
    auto& rect =
        static_cast<ui::RectTransform&>(ui::createUIObject("Rect", &canvas->transform())->transform());
    rect.setAnchoredPosition(Vec2(3, 4));
    const Vec3 start = rect.localPosition();
    localMoveX(&rect, start.x + 8.0f, 0.5f).ease(Ease::Linear);
    localMoveY(&rect, start.y - 6.0f, 0.5f).ease(Ease::Linear);
    step(2);
    expectNear(rect.localPosition(), start + Vec3(8, -6, 0));
    EXPECT_NEAR(rect.anchoredPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition().y, -2.0f, 1e-4f);
}

TEST_F(TransformTweensTest, RotateModes) {
    // Shortest: from 350° to 10° through 0.
    t->setLocalEulerAngles(Vec3(0, 0, 350));
    localRotate(t, Vec3(0, 0, 10), 1.0f).ease(Ease::Linear);
    step(2);
    EXPECT_NEAR(std::fmod(t->localEulerAngles().z + 360.0f, 360.0f), 0.0f, 1e-3f);
    step(2);
    EXPECT_NEAR(t->localEulerAngles().z, 10.0f, 1e-3f);

    // Beyond360: a whole turn backwards, looping by restarting.
    t->setLocalEulerAngles(Vec3(0, 0, 30));
    Tween spin =
        localRotate(t, Vec3(0, 0, 30 - 360), 1.0f, RotateMode::Beyond360).ease(Ease::Linear).loops(-1);
    step(2);
    EXPECT_NEAR(t->localEulerAngles().z, 210.0f, 1e-3f);
    spin.kill();

    // AddLocal: a turn about the start rotation's own axes.
    const Quat base = euler(90, 0, 0);
    t->setLocalRotation(base);
    localRotate(t, Vec3(0, 0, 90), 0.25f, RotateMode::AddLocal);
    step();
    const Quat expected = base * euler(0, 0, 90);
    EXPECT_NEAR(angle(t->localRotation(), expected), 0.0f, 1e-2f);

    // World rotation under a turned parent.
    parent->setRotation(euler(0, 90, 0));
    rotate(t, Vec3(0, 45, 0), 0.25f);
    step();
    EXPECT_NEAR(angle(t->rotation(), euler(0, 45, 0)), 0.0f, 1e-2f);
}

TEST_F(TransformTweensTest, PunchSwingsOutAndEndsAtItsStart) {
    t->setLocalPosition(Vec3(0, 5, 0));
    config();
    setFrameDelta(0.01);
    float lowest = 5.0f, highest = 5.0f;
    Tween p = punchPosition(t, Vec3(0, 32, 0), 0.5f, 10, 0.0f).onUpdate([&] {
        lowest = std::min(lowest, t->localPosition().y);
        highest = std::max(highest, t->localPosition().y);
    });
    step(51);
    EXPECT_FALSE(p.isActive());
    EXPECT_NEAR(highest, 37.0f, 0.05f);
    EXPECT_GE(lowest, 5.0f - 1e-4f);  // elasticity 0: never swings back past the start
    expectNear(t->localPosition(), Vec3(0, 5, 0));

    punchScale(t, Vec3(0.5f), 0.3f);
    punchRotation(t, Vec3(0, 0, 30), 0.3f);
    step(31);
    expectNear(t->localScale(), Vec3(1.0f));
    EXPECT_NEAR(angle(t->localRotation(), identityQuat()), 0.0f, 1e-2f);
}

TEST_F(TransformTweensTest, ShakeDrawsFromTheEngineRandomWhenItStarts) {
    auto run = [&] {
        reseed(7);
        t->setLocalPosition(Vec3(0.0f));
        Tween s = shakePosition(t, 0.5f, Vec3(2, 1, 0));
        const auto before = platform::random().state();
        std::vector<Vec3> path;
        s.onUpdate([&] { path.push_back(t->localPosition()); });
        EXPECT_EQ(platform::random().state(), before);  // nothing drawn until it starts
        step(2);
        EXPECT_NE(platform::random().state(), before);
        step(2);
        EXPECT_FALSE(s.isActive());
        return path;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_LE(std::fabs(first[0].x), 2.0f);
    EXPECT_LE(std::fabs(first[0].y), 1.0f);
    EXPECT_EQ(first[0].z, 0.0f);
    EXPECT_GT(std::fabs(first[0].x) + std::fabs(first[0].y), 0.0f);
    expectNear(t->localPosition(), Vec3(0.0f));

    t->setLocalEulerAngles(Vec3(0.0f));
    shakeRotation(t, 0.25f, 20.0f);
    shakeScale(t, 0.25f, 0.3f);
    step();
    expectNear(t->localScale(), Vec3(1.0f));
    EXPECT_NEAR(angle(t->localRotation(), identityQuat()), 0.0f, 1e-2f);
}

}  // namespace
