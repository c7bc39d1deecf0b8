#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_system.hpp"

namespace platform::physics {

namespace {

// Levels below the kept one that coarseBounds() walks at most; the slack covers their rounding.
constexpr int kCoarseLevels = 8;
// Room, relative to the magnitudes involved, for the rounding of the exact shape's product chain:
// far more than eight levels of float products can stray.
constexpr float kCoarseSlack = 1e-3f;
// How far, in multiples of its own reach, a shape may lie from the kept level's origin.
constexpr float kCoarseSpread = 4.0f;

PhysicsSystem* findWorld() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

Collider::~Collider() {
    if (PhysicsSystem* w = findWorld()) w->forget(*this);
}

Body* Collider::attachedBody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (Body* b : t->object().getAll<Body>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

bool Collider::shapeCurrent() const {
    const Transform& t = transform();
    return shapeKept_ && t.worldCurrent() && t.worldStamp() == shapeStamp_;
}

const WorldShape& Collider::currentShape() const {
    if (shapeCurrent()) return shape_;
    const Transform& t = transform();
    shape_ = worldShape();
    // Computing the shape brought the transform's world values up to date, where they can be kept.
    shapeKept_ = t.worldCurrent();
    shapeStamp_ = t.worldStamp();
    return shape_;
}

bool Collider::coarseBounds(Bounds& out) const {
    const Transform& self = transform();
    if (self.worldCurrent()) return false;  // the shape is as cheap
    auto largest = [](Vec3 v) {
        v = glm::abs(v);
        return std::max(v.x, std::max(v.y, v.z));
    };
    // Up to the highest level to bring up to date, whose parent keeps its world matrix. `reach` bounds
    // how far the center lies from the level's origin in its parent's space: rotations keep lengths,
    // and a scale stretches them by its largest absolute component at most.
    Vec3 scale = self.localScale();  // the lossy scale, multiplied as Transform::lossyScale() does
    float reach = glm::length(localCenter());
    const Transform* level = &self;
    for (int levels = 1;; ++levels) {
        const Transform* parent = level->parent();
        if (!parent || levels > kCoarseLevels) return false;
        if (parent->worldCurrent()) break;
        reach = glm::length(level->localPosition()) + largest(level->localScale()) * reach;
        scale *= parent->localScale();
        level = parent;
    }
    const Transform* kept = level->parent();
    for (const Transform* t = kept; t; t = t->parent()) scale *= t->localScale();
    reach *= largest(level->localScale());

    const Mat4 m = kept->localToWorld();
    const Vec3 at = level->localPosition();
    const Vec3 center = Vec3(m[0]) * at.x + Vec3(m[1]) * at.y + Vec3(m[2]) * at.z + Vec3(m[3]);
    // Along each world axis the linear part stretches a vector by at most the length of that row.
    Vec3 stretch(0.0f);
    for (int j = 0; j < 3; ++j) {
        stretch[j] = std::sqrt(m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j]);
    }
    const float largestStretch = std::max(stretch.x, std::max(stretch.y, stretch.z));
    const float shapeReach = worldReach(scale);
    // Far from the level's origin the box would meet everything, and each meeting costs the shape.
    if (!(largestStretch * reach <= kCoarseSpread * shapeReach)) return false;
    const Vec3 origin(m[3]);
    const float magnitude = std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z) +
                            largestStretch * (std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z) + reach) +
                            shapeReach;
    const Vec3 half = stretch * reach + Vec3(shapeReach + kCoarseSlack * magnitude);
    if (!std::isfinite(half.x) || !std::isfinite(half.y) || !std::isfinite(half.z) ||
        !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        return false;
    out.center = center;
    out.extents = half;
    return true;
}

void Collider::onEnable() {
    if (PhysicsSystem* w = findWorld()) w->activate(*this);
}

void Collider::onDisable() {
    if (PhysicsSystem* w = findWorld()) w->deactivate(*this);
}

void Collider::onDestroy() {
    if (PhysicsSystem* w = findWorld()) w->destroyed(*this);
}

}  // namespace platform::physics
