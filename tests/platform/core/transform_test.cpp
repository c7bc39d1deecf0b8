#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;

namespace {

using TransformTest = testkit::EngineTest;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    Object* root = createObject("Root");
    Object* child = createObject("Child", &root->transform());
    root->transform().setLocalPosition(Vec3(0, 0, 10));
    root->transform().setLocalEulerAngles(Vec3(0, 90, 0));
    root->transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition(Vec3(0, 0, 1));
    // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
    expectNear(child->transform().position(), Vec3(2, 0, 10));
    expectNear(child->transform().forward(), Vec3(1, 0, 0));
    expectNear(child->transform().lossyScale(), Vec3(2));
    expectNear(root->transform().inverseTransformPoint(child->transform().position()), Vec3(0, 0, 1));
    // A change to the parent reaches the cached child.
    root->transform().setLocalPosition(Vec3(0, 0, 0));
    expectNear(child->transform().position(), Vec3(2, 0, 0));
    child->transform().setPosition(Vec3(4, 0, 0));
    expectNear(child->transform().localPosition(), Vec3(0, 0, 2));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Object* a = createObject("A");
    Object* b = createObject("B");
    a->transform().setLocalPosition(Vec3(5, 0, 0));
    b->transform().setLocalPosition(Vec3(1, 1, 1));
    b->transform().setParent(&a->transform());
    expectNear(b->transform().position(), Vec3(1, 1, 1));
    expectNear(b->transform().localPosition(), Vec3(-4, 1, 1));
    b->transform().setParent(nullptr, false);
    expectNear(b->transform().position(), Vec3(-4, 1, 1));
    EXPECT_THROW(a->transform().setParent(&a->transform()), std::logic_error);
}

TEST_F(TransformTest, ReparentingUpdatesActivationAndSiblingOrder) {
    Object* p = createObject("P");
    Object* x = createObject("X", &p->transform());
    Object* y = createObject("Y", &p->transform());
    Object* z = createObject("Z", &p->transform());
    z->transform().setAsFirstSibling();
    EXPECT_EQ(p->transform().child(0), &z->transform());
    EXPECT_EQ(x->transform().siblingIndex(), 1);
    y->transform().setSiblingIndex(0);
    EXPECT_EQ(p->transform().child(0), &y->transform());
    EXPECT_THROW(p->transform().child(3), std::out_of_range);

    Object* off = createObject("Off");
    off->setActive(false);
    x->transform().setParent(&off->transform());
    EXPECT_FALSE(x->activeInHierarchy());
    x->transform().setParent(nullptr);
    EXPECT_TRUE(x->activeInHierarchy());
    EXPECT_EQ(findObject("X"), x);
}

TEST_F(TransformTest, LookAtAndRotate) {
    Object* o = createObject("O");
    o->transform().lookAt(Vec3(0, 0, -5));
    expectNear(o->transform().forward(), Vec3(0, 0, -1));
    o->transform().setRotation(identityQuat());
    o->transform().rotate(Vec3(0, 90, 0));
    expectNear(o->transform().eulerAngles(), Vec3(0, 90, 0));
    o->transform().translate(Vec3(0, 0, 1));
    expectNear(o->transform().position(), Vec3(1, 0, 0));
}

}  // namespace
