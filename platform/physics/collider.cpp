#include "platform/physics/collider.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/math/math_util.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/physics_system.hpp"

namespace platform::physics {

namespace {

// Room, relative to the magnitudes involved, for the rounding of the exact shape's product chain:
// far more than the walked levels of float products can stray.
constexpr float kCoarseSlack = 1e-3f;

// The coarse walk's point as it goes up a level: position + rotation * (scale * p), rotated as glm
// rotates a vector. `reach` bounds the point's length at each level, since a rotation keeps lengths and
// a scale stretches them by its largest absolute component at most (the sums of absolute components
// bound the lengths); `scale` is the lossy scale so far, multiplied as Transform::lossyScale() does.
#if defined(__SSE2__)
class CoarseWalk {
public:
    explicit CoarseWalk(Vec3 p)
        : point_(load(p)), scale_(_mm_set_ps(0.0f, 1.0f, 1.0f, 1.0f)), reach_(abs(point_)) {}
    // A walk resumed where save() left one: the fourth lanes play no part, the reach's stays zero.
    CoarseWalk(Vec3 point, Vec3 scale, Vec3 reach)
        : point_(load(point)), scale_(load(scale)), reach_(load(reach)) {}
    void save(Vec3& point, Vec3& scale, Vec3& reach) const {
        point = value(point_);
        scale = value(scale_);
        reach = value(reach_);
    }
    void up(Vec3 position, Quat rotation, Vec3 scale) {
        const __m128 s = load(scale);
        const __m128 at = load(position);
        __m128 v = _mm_mul_ps(s, point_);
        const __m128 q = _mm_loadu_ps(&rotation.x);
        const __m128 u = _mm_and_ps(q, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)));
        // v + 2 (w (u x v) + u x (u x v)), u the rotation's vector part; without a branch for levels that
        // do not turn, which would be hard to predict.
        const __m128 uyzx = yzx(u);
        const __m128 uv = cross(u, uyzx, v);
        const __m128 t =
            _mm_add_ps(_mm_mul_ps(uv, _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3))), cross(u, uyzx, uv));
        v = _mm_add_ps(v, _mm_add_ps(t, t));
        point_ = _mm_add_ps(v, at);
        scale_ = _mm_mul_ps(scale_, s);
        // The lanes of reach_ add up to the bound; the fourth stays zero.
        reach_ = _mm_add_ps(abs(at), _mm_mul_ps(largest(abs(s)), reach_));
    }
    Vec3 point() const { return value(point_); }
    Vec3 scale() const { return value(scale_); }
    float reach() const { return _mm_cvtss_f32(sum(reach_)); }

private:
    static __m128 load(Vec3 v) { return _mm_set_ps(0.0f, v.z, v.y, v.x); }
    static Vec3 value(__m128 v) {
        alignas(16) float f[4];
        _mm_store_ps(f, v);
        return Vec3(f[0], f[1], f[2]);
    }
    static __m128 abs(__m128 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }
    // Of the first three lanes, the fourth being zero, into the first.
    static __m128 sum(__m128 v) {
        const __m128 t = _mm_add_ps(v, _mm_movehl_ps(v, v));
        return _mm_add_ss(t, _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    // Of the first three lanes, in every lane.
    static __m128 largest(__m128 v) {
        const __m128 t = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)));
        return _mm_max_ps(t, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 2)));
    }
    static __m128 yzx(__m128 a) { return _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1)); }
    static __m128 cross(__m128 a, __m128 ayzx, __m128 b) {
        return yzx(_mm_sub_ps(_mm_mul_ps(a, yzx(b)), _mm_mul_ps(ayzx, b)));
    }
    __m128 point_, scale_, reach_;
};
#else
class CoarseWalk {
public:
    explicit CoarseWalk(Vec3 p) : point_(p), reach_(sumAbs(p)) {}
    CoarseWalk(Vec3 point, Vec3 scale, Vec3 reach) : point_(point), scale_(scale), reach_(reach.x) {}
    void save(Vec3& point, Vec3& scale, Vec3& reach) const {
        point = point_;
        scale = scale_;
        reach = Vec3(reach_, 0.0f, 0.0f);
    }
    void up(Vec3 position, Quat rotation, Vec3 scale) {
        point_ = position + rotation * (scale * point_);
        scale_ *= scale;
        reach_ = sumAbs(position) +
                 std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z))) * reach_;
    }
    Vec3 point() const { return point_; }
    Vec3 scale() const { return scale_; }
    float reach() const { return reach_; }

private:
    Vec3 point_;
    Vec3 scale_{1.0f};
    float reach_;
};
#endif

float largestAbs(Vec3 v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

// A walk's point, in the space of the kept level whose matrix is `m`, placed in the world; `magnitude`
// bounds the size of the values the placement adds up.
void placeThroughKept(const Mat4& m, float stretch, float walkReach, Vec3& center, float& magnitude) {
    center = Vec3(m[0]) * center.x + Vec3(m[1]) * center.y + Vec3(m[2]) * center.z + Vec3(m[3]);
    magnitude = sumAbs(Vec3(m[3])) + stretch * walkReach;
}

#ifndef NDEBUG
// Whether the shape lies within the sphere a coarse box is drawn around, as the pass takes it.
bool withinCoarseSphere(const WorldShape& s, const Bounds& coarse) {
    const float reach = s.kind == ShapeKind::Box ? glm::length(s.halfExtents) : std::fabs(s.radius);
    const float far = glm::length(s.center - coarse.center) + reach;
    return !std::isfinite(far) || far <= coarse.extents.x;
}
#endif

PhysicsSystem* findWorld() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<PhysicsSystem>() : nullptr;
}

}  // namespace

Collider::~Collider() {
    if (PhysicsSystem* w = findWorld()) w->forget(*this);
}

Body* Collider::attachedBody() const {
    // As getAll() would list them, without the list: nothing here adds or removes components.
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->object().components()) {
            if (c->isDestroyed()) continue;
            auto* b = platform::detail::componentAs<Body>(c.get());
            if (b && b->isActiveAndEnabled()) return b;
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

Collider::LevelValues Collider::levelValues(const Transform& t) {
    // Rect levels place themselves by their anchors; the others hold their local position.
    return {t.localRotation(), t.cachesWorld() ? t.Transform::localPosition() : t.localPosition(),
            t.localScale()};
}

void Collider::setCoarseHull(const Transform& anchor, Vec3 center, float reach) {
    hullAnchor_ = const_cast<Transform*>(&anchor);
    hullCenter_ = center;
    hullReach_ = reach;
    hullBoxKept_ = false;
}

float Collider::reachAbout(const Transform& level) const {
    CoarseWalk walk(localCenter());
    for (const Transform* t = &transform();; t = t->parent()) {
        if (!t) throw std::invalid_argument("[Platform Physics] - The level is not above the volume");
        const LevelValues v = levelValues(*t);
        if (t == &level) {
            walk.up(Vec3(0.0f), v.rotation, v.scale);
            break;
        }
        walk.up(v.position, v.rotation, v.scale);
    }
    // The walk's reach bounds the center's distance; the shape reaches as far again from its center as
    // under the lossy scale so far.
    return walk.reach() + worldReach(walk.scale());
}

void Collider::keepAbove(const Transform& above) const {
    if (above.creationId() == coarseAboveId_ && above.worldStamp() == coarseAboveStamp_) return;
    coarseMatrix_ = above.localToWorld();
    coarseStretch_ = 0.0f;
    for (int c = 0; c < 3; ++c) coarseStretch_ += sumAbs(Vec3(coarseMatrix_[c]));
    coarseAboveScale_ = above.lossyScale();
    // Each level's linear part stretches a length by its largest absolute scale component at most.
    coarseAboveStretch_ = 1.0f;
    for (const Transform* t = &above; t; t = t->parent()) coarseAboveStretch_ *= largestAbs(t->localScale());
    coarseAboveId_ = above.creationId();
    coarseAboveStamp_ = above.worldStamp();
}

inline bool Collider::hullBoxCurrent(const Transform& anchor) const {
    const Transform* level = &anchor;
    for (int i = 0; i < hullWalked_; ++i) {
        if (level->worldCurrent() || !sameBits(levelValues(*level), hullLevels_[i])) return false;
        level = level->parent();
        if (!level) return false;
    }
    return level->worldCurrent() && level->creationId() == hullAboveId_ &&
           level->worldStamp() == hullAboveStamp_;
}

bool Collider::hullBounds(const Transform& anchor, Bounds& out) const {
    if (hullBoxKept_ && hullBoxCurrent(anchor)) {
        out = hullBox_;
    } else if (!composeHullBounds(anchor, out)) {
        return false;
    }
#ifndef NDEBUG
    if (!withinCoarseSphere(worldShape(), out))
        throw std::logic_error("[Platform Physics] - A volume left its coarse hull");
#endif
    return true;
}

bool Collider::composeHullBounds(const Transform& anchor, Bounds& out) const {
    // The hull's center goes up as the walk's point does, from the anchor to the nearest kept level.
    // A length in the anchor's space grows by the largest absolute scale component of each level at
    // most, and each component of the lossy scale by as much, so the hull's reach does too.
    hullBoxKept_ = false;
    CoarseWalk walk(hullCenter_);
    float reach = hullReach_;
    const Transform* level = &anchor;
    int depth = 0;
    for (; !level->worldCurrent(); ++depth) {
        if (depth >= kCoarseLevels) return false;
        const LevelValues v = levelValues(*level);
        if (depth < kHullKeptLevels) hullLevels_[depth] = v;
        walk.up(v.position, v.rotation, v.scale);
        reach *= largestAbs(v.scale);
        level = level->parent();
        if (!level) break;
    }
    Vec3 center = walk.point();
    float magnitude = 3.0f * walk.reach();
    if (level) {
        keepAbove(*level);
        placeThroughKept(coarseMatrix_, coarseStretch_, walk.reach(), center, magnitude);
        reach *= coarseAboveStretch_;
    }
    const Vec3 half(reach + kCoarseSlack * (magnitude + reach));
    if (!std::isfinite(half.x + center.x + center.y + center.z)) return false;
    out.center = center;
    out.extents = half;
    // Kept where a kept level ends the walk soon enough.
    if (level && depth <= kHullKeptLevels) {
        hullBoxKept_ = true;
        hullWalked_ = uint8_t(depth);
        hullAboveId_ = level->creationId();
        hullAboveStamp_ = level->worldStamp();
        hullBox_ = out;
    }
    return true;
}

bool Collider::coarseBounds(Bounds& out) const {
    if (const Transform* anchor = hullAnchor_.get()) return hullBounds(*anchor, out);
    return walkBounds(out);
}

bool Collider::walkBounds(Bounds& out) const {
    const Transform& self = transform();
    if (self.worldCurrent()) return false;  // the shape is as cheap
    // The center, composed level by level as the world matrix chain composes it up to the nearest level
    // whose world matrix is kept; only the rounding differs from the exact shape's.
    if (!coarseCenterKept_) {
        coarseCenter_ = localCenter();
        coarseCenterKept_ = true;
    }
    // The lowest levels that still hold the values the kept walk was composed from are not composed
    // again, where the whole walk would go past them: it resumes above them with the same values.
    const Transform* level = &self;
    int depth = 0;
    if (walkKept_ > 0) {
        const Transform* l = &self;
        int i = 0;
        for (; i < walkKept_; ++i) {
            if (!sameBits(levelValues(*l), walkLevels_[i])) break;
            const Transform* up = l->parent();
            if (!up || (i + 1 >= coarseDepth_ && up->worldCurrent())) break;
            l = up;
        }
        if (i == walkKept_) {
            level = l;
            depth = i;
        }
    }
    CoarseWalk walk = depth > 0 ? CoarseWalk(walkPoint_, walkScale_, walkReach_) : CoarseWalk(coarseCenter_);
    int same = depth;  // leading levels whose values match the ones the last walk saw
    const Transform* above = nullptr;
    for (;;) {
        if (depth < kWalkKeptLevels) {
            const LevelValues v = levelValues(*level);
            if (same == depth) {
                if (sameBits(v, walkLevels_[depth])) {
                    ++same;
                } else if (depth != walkKept_) {
                    // The levels below kept their values since the last walk: keep their composition.
                    if (depth > 0) walk.save(walkPoint_, walkScale_, walkReach_);
                    walkKept_ = depth;
                }
            }
            if (same <= depth) walkLevels_[depth] = v;
            walk.up(v.position, v.rotation, v.scale);
        } else {
            if (same == kWalkKeptLevels && depth == kWalkKeptLevels && walkKept_ != depth) {
                walk.save(walkPoint_, walkScale_, walkReach_);
                walkKept_ = depth;
            }
            const LevelValues v = levelValues(*level);
            walk.up(v.position, v.rotation, v.scale);
        }
        ++depth;
        above = level->parent();
        if (!above) break;
        // The levels the last walk composed are composed again without a look at their caches.
        if (depth >= coarseDepth_ && above->worldCurrent()) break;
        if (depth >= kCoarseLevels) return false;
        level = above;
    }
    // A walk that went past the last one's depth looks for the nearest kept level again next time.
    coarseDepth_ = coarseDepth_ > 0 && depth > coarseDepth_ ? 0 : depth;

    Vec3 center = walk.point();
    Vec3 scale = walk.scale();
    // At least how far the kept level's linear part stretches the sum of absolute components.
    float magnitude = 3.0f * walk.reach();
    if (above) {
        keepAbove(*above);
        placeThroughKept(coarseMatrix_, coarseStretch_, walk.reach(), center, magnitude);
        scale *= coarseAboveScale_;
    }
    // The lossy scale seldom changes: its reach is kept while its bits stay.
    if (!coarseReachKept_ || !sameBits(scale, coarseReachScale_)) {
        coarseReach_ = worldReach(scale);
        coarseReachScale_ = scale;
        coarseReachKept_ = true;
    }
    const float shapeReach = coarseReach_;
    const Vec3 half(shapeReach + kCoarseSlack * (magnitude + shapeReach));
    // A value that is not finite makes the sum so; a sum too large to be finite declines the box too.
    if (!std::isfinite(half.x + center.x + center.y + center.z)) return false;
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
