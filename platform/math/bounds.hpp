#pragma once
// Axis-aligned 3D box stored as centre and extents (half the size).
#include "platform/math/vector.hpp"

namespace platform {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    constexpr Bounds() = default;
    // Takes the full size, as most callers have it.
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds fromMinMax(Vec3 min, Vec3 max) {
        Bounds b;
        b.setMinMax(min, max);
        return b;
    }

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }

    constexpr void setSize(Vec3 size) { extents = size * 0.5f; }
    constexpr void setMinMax(Vec3 min, Vec3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point or the other box.
    void encapsulate(Vec3 point) { setMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void encapsulate(const Bounds& other) {
        encapsulate(other.min());
        encapsulate(other.max());
    }

    // Grows the size by `amount` on every axis (half of it on each side).
    constexpr void expand(float amount) { extents += Vec3(amount * 0.5f); }
    constexpr void expand(Vec3 amount) { extents += amount * 0.5f; }

    // Both tests include the faces.
    constexpr bool contains(Vec3 p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool intersects(const Bounds& o) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        const Vec3 olo = o.min();
        const Vec3 ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
