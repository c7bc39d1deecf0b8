#include <gtest/gtest.h>

#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/util/editor_console_util.hpp"
#include "framework/util/editor_debug_scene_object.hpp"
#include "framework/util/graphic_extensions.hpp"
#include "framework/util/gui_util.hpp"
#include "framework/util/janitor.hpp"
#include "framework/util/material_extensions.hpp"
#include "framework/util/physics_util.hpp"
#include "framework/util/scene_object_util.hpp"
#include "framework/util/sprite_renderer_extensions.hpp"
#include "framework/util/transform_extensions.hpp"
#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

using platform::Bounds;
using platform::Object;
using platform::Vec3;
using platform::physics::BoxCollider;
using velmo::util::SceneObjectUtil;

namespace {

// A component with world bounds, as a renderer has.
class FakeRenderer : public platform::Component {
public:
    explicit FakeRenderer(Bounds b) : box(b) {}
    Bounds bounds() const { return box; }
    Bounds box;
};

void expectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// root (0,0,0) ─ a (1,2,3) with a box of size 2 ─ a/leaf (5,2,3) with a renderer
//              └ off (−5,0,0), inactive, with a box and a renderer
class SceneUtilTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = platform::createObject("root");
        a = platform::createObject("a", &root->transform());
        a->transform().setLocalPosition(Vec3(1, 2, 3));
        a->add<BoxCollider>(Vec3(0.0f), Vec3(2.0f));
        leaf = platform::createObject("leaf", &a->transform());
        leaf->transform().setLocalPosition(Vec3(4, 0, 0));
        leaf->add<FakeRenderer>(Bounds(Vec3(5, 2, 3), Vec3(2, 2, 2)));
        off = platform::createObject("off", &root->transform());
        off->transform().setLocalPosition(Vec3(-5, 0, 0));
        off->add<BoxCollider>(Vec3(0.0f), Vec3(1.0f));
        off->add<FakeRenderer>(Bounds(Vec3(-5, 0, 0), Vec3(1, 1, 1)));
        off->setActive(false);
    }
    Object* root = nullptr;
    Object* a = nullptr;
    Object* leaf = nullptr;
    Object* off = nullptr;
};

TEST_F(SceneUtilTest, EnclosingBoxesCoverTheTreeAndInactiveObjectsOnlyWhenAsked) {
    Bounds b;
    ASSERT_TRUE(SceneObjectUtil::GetTransformPositionBoundsOfChildren(*root, b));
    expectVec(b.min(), Vec3(0, 0, 0));
    expectVec(b.max(), Vec3(5, 2, 3));
    ASSERT_TRUE(SceneObjectUtil::GetTransformPositionBoundsOfChildren(*root, b, true));
    expectVec(b.min(), Vec3(-5, 0, 0));

    ASSERT_TRUE(SceneObjectUtil::GetColliderBoundsOfChildren(*root, b));
    expectVec(b.min(), Vec3(0, 1, 2));
    expectVec(b.max(), Vec3(2, 3, 4));
    ASSERT_TRUE(SceneObjectUtil::GetColliderBoundsOfChildren(*root, b, true));
    expectVec(b.min(), Vec3(-5.5f, -0.5f, -0.5f));

    ASSERT_TRUE(SceneObjectUtil::GetRendererBoundsOfChildren<FakeRenderer>(*root, b));
    expectVec(b.min(), Vec3(4, 1, 2));
    expectVec(b.max(), Vec3(6, 3, 4));
    ASSERT_TRUE(SceneObjectUtil::GetRendererBoundsOfChildren<FakeRenderer>(*root, b, true));
    expectVec(b.min(), Vec3(-5.5f, -0.5f, -0.5f));
    expectVec(b.max(), Vec3(6, 3, 4));
}

TEST_F(SceneUtilTest, TheEnginesRenderersAreTheDefaultAndTheirColoursTakeTheSetters) {
    Bounds b;
    EXPECT_FALSE(SceneObjectUtil::GetRendererBoundsOfChildren(*root, b));
    auto* sprite = leaf->add<platform::render::SpriteRenderer>();
    ASSERT_TRUE(SceneObjectUtil::GetRendererBoundsOfChildren(*root, b));
    expectVec(b.center, Vec3(5, 2, 3));  // no sprite: an empty box at the object

    velmo::util::SpriteRendererExtensions::SetAlpha(*sprite, 0.25f);
    EXPECT_EQ(sprite->color(), platform::Color(1, 1, 1, 0.25f));
    auto* image = platform::ui::createUIObject("image")->add<platform::ui::Image>();
    image->setColor(platform::Color(0.2f, 0.4f, 0.6f, 1));
    velmo::util::GraphicExtensions::SetAlpha(*image, 0);
    EXPECT_EQ(image->color(), platform::Color(0.2f, 0.4f, 0.6f, 0));

    platform::render::Material material;
    material.setColor(platform::Color(0.1f, 0.2f, 0.3f, 1));
    velmo::util::MaterialExtensions::SetColor(material, std::nullopt, 0.9f, std::nullopt, 0.5f);
    EXPECT_EQ(material.color(), platform::Color(0.1f, 0.9f, 0.3f, 0.5f));
}

TEST_F(SceneUtilTest, NothingFoundGivesFalseAndAnAllZeroBox) {
    Bounds b(Vec3(7), Vec3(7));
    EXPECT_FALSE(SceneObjectUtil::GetRendererBoundsOfChildren<FakeRenderer>(*off, b));
    EXPECT_EQ(b, Bounds());
    b = Bounds(Vec3(7), Vec3(7));
    EXPECT_FALSE(SceneObjectUtil::GetColliderBoundsOfChildren(*leaf, b));
    EXPECT_EQ(b, Bounds());
}

TEST_F(SceneUtilTest, TransformBoundsEnclosesTheRotatedScaledBoxAndResetRestoresIdentity) {
    platform::Transform& t = a->transform();
    t.setLocalRotation(platform::euler(Vec3(0, 90, 0)));
    t.setLocalScale(Vec3(2, 1, 1));
    const Bounds local(Vec3(1, 0, 0), Vec3(2, 4, 6));  // extents (1, 2, 3)
    const Bounds world = velmo::util::TransformExtensions::TransformBounds(t, local);
    expectVec(world.center, t.transformPoint(Vec3(1, 0, 0)));
    expectVec(world.extents, Vec3(3, 2, 2));  // x scaled to 2 turns onto z; z (3) turns onto x

    velmo::util::TransformExtensions::Reset(t);
    EXPECT_EQ(t.localPosition(), Vec3(0.0f));
    EXPECT_EQ(t.localScale(), Vec3(1.0f));
    EXPECT_EQ(t.localRotation(), platform::identityQuat());
    expectVec(leaf->transform().position(), Vec3(4, 0, 0));
}

TEST_F(SceneUtilTest, IgnoresEveryColliderPairBetweenTheTwoTrees) {
    if (!engine().findSystem<platform::physics::PhysicsSystem>()) GTEST_SKIP() << "physics is not installed";
    Object* other = platform::createObject("other");
    auto* c1 = other->add<BoxCollider>();
    Object* inactive = platform::createObject("inactive", &other->transform());
    auto* c2 = inactive->add<BoxCollider>();
    inactive->setActive(false);
    auto* offBox = off->get<BoxCollider>();
    auto* aBox = a->get<BoxCollider>();

    velmo::util::PhysicsUtil::IgnoreCollisionsBetween(*root, *other, true);
    auto& world = platform::physics::world();
    for (auto* x : {aBox, offBox})
        for (auto* y : {c1, c2}) EXPECT_TRUE(world.isPairIgnored(*x, *y));
    EXPECT_FALSE(world.isPairIgnored(*aBox, *offBox));
    velmo::util::PhysicsUtil::IgnoreCollisionsBetween(*other, *root, false);
    for (auto* x : {aBox, offBox})
        for (auto* y : {c1, c2}) EXPECT_FALSE(world.isPairIgnored(*x, *y));
}

class Disposable : public velmo::VAbstractDisposable {
public:
    int* count = nullptr;

protected:
    void DisposeSelf() override { ++*count; }
};

TEST_F(SceneUtilTest, SafeDisposeIsNullSafeAndTheDevelopmentAidsDoNothing) {
    int disposed = 0;
    auto d = std::make_shared<Disposable>();
    d->count = &disposed;
    velmo::util::Janitor::SafeDispose(d);
    velmo::util::Janitor::SafeDispose(d.get());
    EXPECT_EQ(disposed, 1);
    velmo::util::Janitor::SafeDispose(nullptr);
    velmo::util::Janitor::SafeDispose(std::shared_ptr<Disposable>());

    EXPECT_EQ(velmo::util::EditorDebugSceneObject::Create(&root->transform(), "Asset Manager"), nullptr);
    velmo::util::EditorConsoleUtil::ClearConsole();
    const auto contents = velmo::util::GUIUtil::StringsToGUIContent({"One", "", "Drei"});
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(contents[2].text, "Drei");
}

}  // namespace
