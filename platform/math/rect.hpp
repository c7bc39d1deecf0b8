#pragma once
// Axis-aligned 2D rectangle: corner (x, y) and size (width, height).
#include "platform/math/vector.hpp"

namespace platform {

// Sizes are expected to be non-negative; min is (x, y) and max is (x + width, y + height).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect fromMinMax(Vec2 min, Vec2 max) {
        return Rect(min.x, min.y, max.x - min.x, max.y - min.y);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    constexpr Vec2 position() const { return Vec2(x, y); }
    constexpr Vec2 min() const { return Vec2(xMin(), yMin()); }
    constexpr Vec2 max() const { return Vec2(xMax(), yMax()); }
    constexpr Vec2 size() const { return Vec2(width, height); }
    constexpr Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }

    // Half-open: the min edges are inside, the max edges are not.
    constexpr bool contains(Vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }

    // True when the interiors share some area; rectangles that only touch do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
