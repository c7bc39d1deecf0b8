#include "platform/core/transform.hpp"

#include <algorithm>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/inline_stack.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/math/mat4_lanes.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/quat_lanes.hpp"
#include "platform/math/rotation.hpp"

namespace platform {

namespace {

#if defined(__SSE2__)
// A matrix's columns four lanes wide.
struct Columns {
    __m128 c[4];
};

Columns columnsOf(const Mat4& m) {
    return {{_mm_loadu_ps(&m[0][0]), _mm_loadu_ps(&m[1][0]), _mm_loadu_ps(&m[2][0]), _mm_loadu_ps(&m[3][0])}};
}

void store(const Columns& a, Mat4& m) {
    for (int j = 0; j < 4; ++j) _mm_storeu_ps(&m[j][0], a.c[j]);
}

// glm's a * b column by column: every lane sees the same products and sums in the same order as
// glm's scalar code, so the bits are the same.
Columns product(const Columns& a, const Mat4& b) {
    Columns r;
    for (int j = 0; j < 4; ++j) {
        __m128 sum = _mm_mul_ps(a.c[0], _mm_set1_ps(b[j][0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(a.c[1], _mm_set1_ps(b[j][1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a.c[2], _mm_set1_ps(b[j][2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a.c[3], _mm_set1_ps(b[j][3])));
        r.c[j] = sum;
    }
    return r;
}

// The last column of a * trs(p, …), as product() works it out.
Vec3 placedPoint(const Mat4& a, Vec3 p) {
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(&a[0][0]), _mm_set1_ps(p.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(&a[1][0]), _mm_set1_ps(p.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(&a[2][0]), _mm_set1_ps(p.z)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(&a[3][0]), _mm_set1_ps(1.0f)));
    alignas(16) float f[4];
    _mm_store_ps(f, sum);
    return Vec3(f[0], f[1], f[2]);
}
#else
struct Columns {
    Mat4 m;
};

Columns columnsOf(const Mat4& m) {
    return {m};
}

void store(const Columns& a, Mat4& m) {
    m = a.m;
}

Columns product(const Columns& a, const Mat4& b) {
    return {a.m * b};
}

Vec3 placedPoint(const Mat4& a, Vec3 p) {
    return Vec3(a[0] * p.x + a[1] * p.y + a[2] * p.z + a[3] * 1.0f);
}
#endif

Mat4 toMat4(const Columns& a) {
    Mat4 m;
    store(a, m);
    return m;
}

// The levels from a transform up to, not including, its nearest ancestor whose cache `clean`
// accepts; levels[0] is the transform itself.
class Chain {
public:
    template <class Clean>
    Chain(const Transform* self, Clean clean) {
        for (const Transform* t = self; t; t = t->parent()) {
            if (t != self && clean(t)) {
                cached_ = t;
                break;
            }
            levels_.push(t);
        }
        data_ = levels_.data();
    }
    size_t depth() const { return levels_.size(); }
    const Transform* cached() const { return cached_; }
    // Top-down: level(depth() - 1) is the highest.
    const Transform* level(size_t i) const { return data_[i]; }

private:
    InlineStack<const Transform*, 32> levels_;
    const Transform* const* data_ = nullptr;
    const Transform* cached_ = nullptr;
};

// The inverse of the parent rotation the last world rotation was set under, by the parent
// rotation's bits: the actors on the track share one parent. Its start values are constants, so
// the thread's copy needs no first-use check.
constinit thread_local quat_lanes::KeptInverse t_KeptInverse;

// Below this depth the marking recurses; deeper subtrees go on an explicit stack.
constexpr int kMarkRecursion = 32;
// Chains of plain levels up to this long compose without the general walk's bookkeeping.
constexpr size_t kShortChain = 16;

}  // namespace

PLATFORM_RESET_HOOK(platform_core_transform_kept_inverse) {
    t_KeptInverse = quat_lanes::KeptInverse();
}

void Transform::markWorldDirty(bool turned) const {
    // A dirty level has only dirty levels below it, for either cache, so the walk stops there.
    // The check stays here, where the setters' calls inline it.
    if (dirty_ && (rotationDirty_ || !turned)) return;
    markWorldDirtyFrom(turned);
}

void Transform::markWorldDirtyFrom(bool turned) const {
    // Plain functions with the flag as an argument: the walk keeps it and the child list in
    // registers, and the deep stack stays off its frame.
    struct Walk {
        static bool mark(const Transform* t, bool turned) {
            if (t->dirty_ && (t->rotationDirty_ || !turned)) return false;
            t->dirty_ = true;
            t->rotationDirty_ = t->rotationDirty_ || turned;
            ++t->worldStamp_;
            return true;
        }
        // Chains may be far deeper than the stack allows. The stack is reused, so marking
        // allocates nothing in steady state; nothing inside the walk calls out.
        [[gnu::noinline]] static void deep(const Transform* c, bool turned) {
            thread_local std::vector<const Transform*> pending;
            const size_t base = pending.size();
            pending.insert(pending.end(), c->children_.begin(), c->children_.end());
            while (pending.size() > base) {
                const Transform* t = pending.back();
                pending.pop_back();
                if (mark(t, turned) && t->childCleaned_)
                    pending.insert(pending.end(), t->children_.begin(), t->children_.end());
            }
        }
        // Levels below a child dirty for both caches are too: nothing to mark down there. The
        // flag is checked before the child list, which sits on the next line.
        static void below(const Transform* parent, bool turned, int depth) {
            bool allDirty = true;
            for (const Transform* c : parent->children_) {
                if (mark(c, turned) && c->childCleaned_) {
                    if (depth < kMarkRecursion)
                        below(c, turned, depth + 1);
                    else
                        deep(c, turned);
                }
                allDirty = allDirty && c->rotationDirty_;
            }
            // Every child is dirty now; for both caches when all were turned or already so.
            if (allDirty) parent->childCleaned_ = false;
        }
    };
    Walk::mark(this, turned);
    if (childCleaned_) Walk::below(this, turned, 0);
}

bool Transform::storeLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_)) return false;  // every value derived from it stands
    localPosition_ = p;
    localPositionValid_ = false;
    ++placeStamp_;
    return true;
}

bool Transform::storeLocalRotation(Quat q) {
    namespace ql = quat_lanes;
    const ql::Lanes n = ql::normalize(ql::load(q));
    if (ql::sameBits(n, ql::load(localRotation_))) return false;
    localRotation_ = ql::store(n);
    localLinearValid_ = false;
    return true;
}

void Transform::setLocalPosition(Vec3 p) {
    if (storeLocalPosition(p)) markWorldDirty(false);
}

void Transform::setLocalRotation(Quat q) {
    if (storeLocalRotation(q)) markWorldDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    localLinearValid_ = false;
    ++placeStamp_;
    markWorldDirty();
}

const Mat4& Transform::localMatrix() const {
    if (!localLinearValid_) {
        localCache_ = trs(localPosition_, localRotation_, localScale_);
        localLinearValid_ = true;
        localPositionValid_ = true;
    } else if (!localPositionValid_) {
        // trs's last column is the position alone; the others stand while rotation and scale do.
        localCache_[3] = Vec4(localPosition_, 1.0f);
        localPositionValid_ = true;
    }
    return localCache_;
}

Vec3 Transform::localEulerAngles() const {
    return platform::eulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(platform::euler(degrees));
}

Mat4 Transform::computeLocalToWorld(bool& cacheable, Quat* worldRotation) const {
    if (!dirty_ && cachesWorld()) {
        cacheable = true;
        if (worldRotation) *worldRotation = worldRotationCache_;
        return worldCache_;
    }
    namespace ql = quat_lanes;
    if (cachesWorld() && parent_ && !parent_->dirty_ && parent_->cachesWorld()) {
        // Only this level is out of date: the walk below would compose just this.
        store(product(columnsOf(parent_->worldCache_), localMatrix()), worldCache_);
        worldRotationCache_ =
            ql::store(ql::product(ql::load(parent_->worldRotationCache_), ql::load(localRotation_)));
        dirty_ = false;
        rotationDirty_ = false;
        parent_->childCleaned_ = true;
        cacheable = true;
        if (worldRotation) *worldRotation = worldRotationCache_;
        return worldCache_;
    }
    return walkLocalToWorld(cacheable, worldRotation);
}

// Apart from the checks above, which most calls stop at: their code stays small.
[[gnu::noinline]] Mat4 Transform::walkLocalToWorld(bool& cacheable, Quat* worldRotation) const {
    namespace ql = quat_lanes;
    {
        // A short chain of plain levels (the usual one): their local matrices are brought up to date
        // first, so composing them downwards makes no call and keeps the running values in registers.
        const Transform* levels[kShortChain];
        size_t depth = 0;
        const Transform* kept = nullptr;  // the nearest kept level above, if any
        bool complete = false;            // the levels reach up to it, or to the root
        for (const Transform* t = this; t->cachesWorld() && depth < kShortChain; t = t->parent_) {
            levels[depth++] = t;
            const Transform* p = t->parent_;
            if (!p || (!p->dirty_ && p->cachesWorld())) {
                kept = p;
                complete = true;
                break;
            }
        }
        if (complete) {
            for (size_t i = 0; i < depth; ++i) levels[i]->localMatrix();
            size_t i = depth;
            Columns world;
            ql::Lanes rot;
            if (kept) {
                world = columnsOf(kept->worldCache_);
                rot = ql::load(kept->worldRotationCache_);
            } else {
                // The root's world values are its local ones.
                const Transform* top = levels[--i];
                world = columnsOf(top->localCache_);
                rot = ql::load(top->localRotation_);
                store(world, top->worldCache_);
                top->worldRotationCache_ = ql::store(rot);
                top->dirty_ = false;
                top->rotationDirty_ = false;
            }
            while (i-- > 0) {
                const Transform* t = levels[i];
                world = product(world, t->localCache_);
                rot = ql::product(rot, ql::load(t->localRotation_));
                store(world, t->worldCache_);
                t->worldRotationCache_ = ql::store(rot);
                t->dirty_ = false;
                t->rotationDirty_ = false;
                t->parent_->childCleaned_ = true;
            }
            cacheable = true;
            if (worldRotation) *worldRotation = ql::store(rot);
            return toMat4(world);
        }
    }
    // Walk up to the nearest ancestor with a valid cache, then compose downwards: one pass, no
    // recursion, the running matrix and rotation kept in registers.
    const Chain chain(this, [](const Transform* t) { return !t->dirty_ && t->cachesWorld(); });
    const Transform* cached = chain.cached();
    Columns world = columnsOf(cached ? cached->worldCache_ : Mat4(1.0f));
    ql::Lanes rot = ql::load(cached ? cached->worldRotationCache_ : identityQuat());
    bool haveParent = cached != nullptr;
    cacheable = true;
    ChainState state;
    for (size_t i = chain.depth(); i-- > 0;) {
        const Transform* t = chain.level(i);
        const Mat4* local;
        Mat4 rectLocal;
        if (t->cachesWorld()) {
            // A plain level's matrix changes only with its own position, rotation and scale.
            state.parentRect = Rect();
            state.known = true;
            local = &t->localMatrix();
        } else {
            rectLocal = trs(t->localPositionInChain(state), t->localRotation_, t->localScale_);
            local = &rectLocal;
        }
        world = haveParent ? product(world, *local) : columnsOf(*local);
        rot = haveParent ? ql::product(rot, ql::load(t->localRotation_)) : ql::load(t->localRotation_);
        haveParent = true;
        cacheable = cacheable && t->cachesWorld();
        if (cacheable) {
            store(world, t->worldCache_);
            t->worldRotationCache_ = ql::store(rot);
            t->dirty_ = false;
            t->rotationDirty_ = false;
            if (t->parent_) t->parent_->childCleaned_ = true;
        }
    }
    if (worldRotation) *worldRotation = ql::store(rot);
    return toMat4(world);
}

Mat4 Transform::composeLocalToWorld() const {
    bool cacheable = true;
    return computeLocalToWorld(cacheable);
}

Mat4 Transform::composeWorldToLocal() const {
    bool cacheable = true;
    const Mat4 world = computeLocalToWorld(cacheable);
    if (!cacheable) return mat4_lanes::inverse(world);
    // The world matrix is kept, and its inverse with it until the world values change.
    if (!inverseKept_ || inverseStamp_ != worldStamp_) {
        worldInverseCache_ = mat4_lanes::inverse(world);
        inverseStamp_ = worldStamp_;
        inverseKept_ = true;
    }
    return worldInverseCache_;
}

Vec3 Transform::composePosition() const {
    if (cachesWorld() && parent_ && !parent_->dirty_ && parent_->cachesWorld()) {
        // Only this level is out of date: the parent's matrix places the local position, as the
        // product of the two matrices would. Nothing else is worked out, nor kept.
        return placedPoint(parent_->worldCache_, localPosition_);
    }
    return Vec3(localToWorld()[3]);
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

Quat Transform::composeRotation() const {
    namespace ql = quat_lanes;
    const Transform* p = parent_;
    if (!cachesWorld() || !p->cachesWorld()) return walkRotation();
    if (p->rotationDirty_) {
        // The parent is out of date too: with its own parent's kept rotation (or none above it), the
        // walk below would compose just these two levels, the parent first.
        const Transform* above = p->parent_;
        if (above && (above->rotationDirty_ || !above->cachesWorld())) return walkRotation();
        p->worldRotationCache_ =
            above ? ql::store(ql::product(ql::load(above->worldRotationCache_), ql::load(p->localRotation_)))
                  : p->localRotation_;
        p->rotationDirty_ = false;
        if (above) above->childCleaned_ = true;
    }
    // Only this level is out of date now: the walk below would compose just this.
    worldRotationCache_ = ql::store(ql::product(ql::load(p->worldRotationCache_), ql::load(localRotation_)));
    rotationDirty_ = false;
    p->childCleaned_ = true;
    return worldRotationCache_;
}

[[gnu::noinline]] Quat Transform::walkRotation() const {
    // Only the rotations compose, in the same order as the matrix walk, so both give the same value.
    const Chain chain(this, [](const Transform* t) { return !t->rotationDirty_ && t->cachesWorld(); });
    const Transform* cached = chain.cached();
    namespace ql = quat_lanes;
    ql::Lanes rot = ql::load(cached ? cached->worldRotationCache_ : identityQuat());
    bool haveParent = cached != nullptr;
    bool cacheable = true;
    for (size_t i = chain.depth(); i-- > 0;) {
        const Transform* t = chain.level(i);
        rot = haveParent ? ql::product(rot, ql::load(t->localRotation_)) : ql::load(t->localRotation_);
        haveParent = true;
        cacheable = cacheable && t->cachesWorld();
        if (cacheable) {
            t->worldRotationCache_ = ql::store(rot);
            t->rotationDirty_ = false;
            if (t->parent_) t->parent_->childCleaned_ = true;
        }
    }
    return ql::store(rot);
}

inline Quat Transform::localRotationFor(Quat worldRotation) const {
    if (!parent_) return worldRotation;
    namespace ql = quat_lanes;
    return ql::store(ql::product(t_KeptInverse(ql::load(parent_->rotation())), ql::load(worldRotation)));
}

void Transform::setRotation(Quat q) {
    setLocalRotation(localRotationFor(q));
}

Vec3 Transform::eulerAngles() const {
    return platform::eulerAngles(rotation());
}
void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(platform::euler(degrees));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
    localRotation_ = glm::normalize(q);
    localLinearValid_ = false;
    markWorldDirty();
    setLocalPosition(p);
}

void Transform::setLocalPositionAndWorldRotation(Vec3 p, Quat q) {
    if (!cachesWorld()) {
        // Rect transforms place themselves from their anchors.
        setLocalPosition(p);
        setRotation(q);
        return;
    }
    const bool moved = storeLocalPosition(p);
    const bool turned = storeLocalRotation(localRotationFor(q));
    if (moved || turned) markWorldDirty(turned);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setRotation(q);
    setPosition(p);
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::transformVector(Vec3 v) const {
    return Vec3(localToWorld() * Vec4(v, 0.0f));
}
Vec3 Transform::inverseTransformVector(Vec3 v) const {
    return Vec3(worldToLocal() * Vec4(v, 0.0f));
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = transformDirection(delta);
    setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = platform::euler(eulerDegrees);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        Quat world = rotation();
        setRotation(q * world);
    }
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    // The turn below makes this level's world matrix stale again: under a plain parent only the
    // parent's is brought up to date, and this level's position is placed from it, as the product of
    // the two matrices would place it.
    const Vec3 here = !dirty_ || !cachesWorld() || !parent_ || !parent_->cachesWorld()
                          ? position()
                          : placedPoint(parent_->localToWorld(), localPosition_);
    Vec3 dir = target - here;
    if (glm::length(dir) <= 1e-5f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this)))
        throw std::logic_error("[Platform Core] - A transform cannot be parented under itself");
    if (parent && parent->object().isDestroyed()) {
        // It would be freed with the parent while its components stay scheduled.
        log::error("[Platform Core] - " + object().name() + " cannot be moved under the destroyed object " +
                       parent->object().name(),
                   &object());
        return;
    }
    // The world values to keep, read under the old parent; a move that keeps the local ones needs none.
    Vec3 wp(0.0f);
    Quat wr = identityQuat();
    Vec3 ws(1.0f);
    if (keepWorld) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    Transform* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    ++placeStamp_;
    ++parentStamp_;
    if (parent) parent->children_.push_back(this);
    if (keepWorld) {
        localPosition_ = parent ? Vec3(parent->worldToLocal() * Vec4(wp, 1.0f)) : wp;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * wr) : wr;
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1.0f);
        localScale_ =
            Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        localLinearValid_ = false;
    }
    markWorldDirty();
    object().graph_.reparented(object(), old);
    onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= int(children_.size()))
        throw std::out_of_range("[Platform Core] - Child index out of range");
    return children_[size_t(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) {
        auto& roots = object().graph_.roots();
        return int(std::find(roots.begin(), roots.end(), &object()) - roots.begin());
    }
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(int(parent_ ? parent_->children_.size() : 0));
}

}  // namespace platform
