#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_system.hpp"

namespace platform::physics {

namespace {

// Room, relative to the magnitudes involved, for the rounding of the exact shape's product chain:
// far more than the walked levels of float products can stray.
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
    // and a scale stretches them by its largest absolute component at most. Neither depends on a
    // rotation, so the levels' values are kept while their place stamps stay the same.
    float reach = glm::length(localCenter());
    Vec3 scale(1.0f);  // the lossy scale up to the level, multiplied as Transform::lossyScale() does
    const Transform* level = &self;
    // `same`: the level is the one coarseLevels_[i] describes, as an unchanged parent stamp of each level
    // below proves, so its place stamp tells whether it changed; `unchanged`: so did the levels below.
    bool same = true, unchanged = true;
    int i = 0;
    for (;; ++i) {
        const Transform* parent = level->parent();
        if (!parent || i >= kCoarseLevels) return false;
        if (parent->worldCurrent()) break;
        CoarseLevel& known = coarseLevels_[i];
        same = same && i < coarseDepth_ && known.level == level;
        unchanged = unchanged && same && known.plain && known.placeStamp == level->placeStamp();
        const bool sameParent = same && known.parentStamp == level->parentStamp();
        if (unchanged) {
            reach = known.reach;
            scale = known.scale;
        } else {
            reach = glm::length(level->localPosition()) + largest(level->localScale()) * reach;
            scale = i == 0 ? level->localScale() : scale * level->localScale();
            // Rect levels place themselves by their parent's rect, which no stamp follows.
            known = {level, level->placeStamp(), level->parentStamp(), reach, scale, level->cachesWorld()};
        }
        known.parentStamp = level->parentStamp();
        same = sameParent;
        level = parent;
    }
    coarseDepth_ = i;
    scale = level == &self ? self.localScale() : scale * level->localScale();
    reach *= largest(level->localScale());

    const Transform* above = level->parent();
    same = same && level == coarseTop_ && level->parentStamp() == coarseTopParentStamp_;
    if (!same || above->worldStamp() != coarseAboveStamp_) {
        // The kept level's world matrix, how far it stretches along each world axis (at most the length
        // of that row of its linear part), and its lossy scale.
        const Mat4 m = above->localToWorld();
        coarseMatrix_ = m;
        for (int j = 0; j < 3; ++j) {
            coarseStretch_[j] = std::sqrt(m[0][j] * m[0][j] + m[1][j] * m[1][j] + m[2][j] * m[2][j]);
        }
        coarseAboveScale_ = above->lossyScale();
        coarseAboveStamp_ = above->worldStamp();
    }
    coarseTop_ = level;
    coarseTopParentStamp_ = level->parentStamp();
    scale *= coarseAboveScale_;
    const Mat4& m = coarseMatrix_;
    const Vec3 stretch = coarseStretch_;
    const Vec3 at = level->localPosition();
    const Vec3 center = Vec3(m[0]) * at.x + Vec3(m[1]) * at.y + Vec3(m[2]) * at.z + Vec3(m[3]);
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
