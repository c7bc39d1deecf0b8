#include <gtest/gtest.h>

#include "platform/math/bounds.hpp"
#include "platform/math/rect.hpp"

namespace platform {
namespace {

TEST(Rect, CornersCenterAndContains) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.min(), Vec2(10, 20));
    EXPECT_EQ(r.max(), Vec2(40, 60));
    EXPECT_EQ(r.center(), Vec2(25, 40));
    EXPECT_EQ(r.size(), Vec2(30, 40));
    EXPECT_EQ(Rect::fromMinMax(Vec2(10, 20), Vec2(40, 60)), r);
    EXPECT_EQ(Rect(Vec2(10, 20), Vec2(30, 40)), r);

    EXPECT_TRUE(r.contains(Vec2(25, 40)));
    EXPECT_TRUE(r.contains(Vec2(10, 20)));   // min edges inside
    EXPECT_FALSE(r.contains(Vec2(40, 30)));  // max edges outside
    EXPECT_FALSE(r.contains(Vec2(20, 60)));
    EXPECT_FALSE(r.contains(Vec2(9.99f, 30)));
}

TEST(Rect, Overlaps) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.overlaps(Rect(2, 2, 1, 1)));  // inside
    EXPECT_TRUE(Rect(2, 2, 1, 1).overlaps(r));
    EXPECT_FALSE(r.overlaps(Rect(10, 0, 5, 5)));  // touching edges only
    EXPECT_FALSE(r.overlaps(Rect(0, -5, 5, 5)));
    EXPECT_FALSE(r.overlaps(Rect(20, 20, 5, 5)));
    EXPECT_FALSE(r.overlaps(Rect(3, 20, 1, 1)));  // overlaps on x only
}

TEST(Bounds, SizeMinMaxAndExpand) {
    Bounds b(Vec3(1, 2, 3), Vec3(2, 4, 6));
    EXPECT_EQ(b.extents, Vec3(1, 2, 3));
    EXPECT_EQ(b.size(), Vec3(2, 4, 6));
    EXPECT_EQ(b.min(), Vec3(0, 0, 0));
    EXPECT_EQ(b.max(), Vec3(2, 4, 6));
    EXPECT_EQ(Bounds::fromMinMax(Vec3(0), Vec3(2, 4, 6)), b);
    b.expand(2.0f);
    EXPECT_EQ(b.min(), Vec3(-1, -1, -1));
    EXPECT_EQ(b.center, Vec3(1, 2, 3));
    b.expand(Vec3(0, 0, 2));
    EXPECT_EQ(b.size(), Vec3(4, 6, 10));
}

TEST(Bounds, EncapsulatePointsAndBoxes) {
    Bounds b(Vec3(0), Vec3(0));
    b.encapsulate(Vec3(2, -1, 0));
    b.encapsulate(Vec3(-2, 3, 1));
    EXPECT_EQ(b.min(), Vec3(-2, -1, 0));
    EXPECT_EQ(b.max(), Vec3(2, 3, 1));
    b.encapsulate(Vec3(0, 0, 0.5f));  // already inside: unchanged
    EXPECT_EQ(b.min(), Vec3(-2, -1, 0));
    EXPECT_EQ(b.max(), Vec3(2, 3, 1));

    b.encapsulate(Bounds::fromMinMax(Vec3(1, 1, -4), Vec3(5, 2, -3)));
    EXPECT_EQ(b.min(), Vec3(-2, -1, -4));
    EXPECT_EQ(b.max(), Vec3(5, 3, 1));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds b = Bounds::fromMinMax(Vec3(0), Vec3(1));
    EXPECT_TRUE(b.contains(Vec3(0.5f)));
    EXPECT_TRUE(b.contains(Vec3(1, 0, 1)));
    EXPECT_FALSE(b.contains(Vec3(1.01f, 0.5f, 0.5f)));
    EXPECT_FALSE(b.contains(Vec3(0.5f, -0.01f, 0.5f)));

    EXPECT_TRUE(b.intersects(Bounds::fromMinMax(Vec3(0.5f), Vec3(2))));
    EXPECT_TRUE(b.intersects(Bounds::fromMinMax(Vec3(1, 0, 0), Vec3(2, 1, 1))));  // shared face
    EXPECT_TRUE(b.intersects(Bounds::fromMinMax(Vec3(0.25f), Vec3(0.75f))));      // inside
    EXPECT_FALSE(b.intersects(Bounds::fromMinMax(Vec3(1.1f, 0, 0), Vec3(2, 1, 1))));
    EXPECT_FALSE(b.intersects(Bounds::fromMinMax(Vec3(0, 0, -2), Vec3(1, 1, -0.5f))));
}

}  // namespace
}  // namespace platform
