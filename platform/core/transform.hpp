#pragma once
// Placement of a scene object: local values, world values from the parent chain, the child list.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/math/rect.hpp"
#include "platform/math/vector.hpp"

namespace platform {

enum class Space { Self, World };

class Transform : public Component {
public:
    Transform() = default;

    // Local values. Rect transforms compute their local position from anchors.
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);

    // World values.
    // The kept world matrix's position when it holds, without a call; the walk up otherwise.
    Vec3 position() const {
        if (!dirty_ && cachesWorld_) return Vec3(worldCache_[3]);
        return composePosition();
    }
    void setPosition(Vec3 p);
    // The kept world rotation when it holds, without a call; the walk up otherwise.
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (!rotationDirty_ && cachesWorld_) return worldRotationCache_;
        return composeRotation();
    }
    void setRotation(Quat q);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    void setLocalPositionAndRotation(Vec3 p, Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);
    // setLocalPosition(p) then setRotation(q), bit for bit, marking the levels below once.
    void setLocalPositionAndWorldRotation(Vec3 p, Quat q);

    // The kept world matrix when it holds, without a call; the walk up otherwise.
    Mat4 localToWorld() const {
        if (!dirty_ && cachesWorld_) return worldCache_;
        return composeLocalToWorld();
    }
    // Changes whenever the world values may have changed. While worldCurrent() holds, an unchanged
    // stamp means unchanged world values, so a value derived from them may be kept.
    uint64_t worldStamp() const { return worldStamp_; }
    bool worldCurrent() const { return !dirty_ && cachesWorld_; }
    // False for rect transforms, whose local values depend on their parent's rect.
    bool cachesWorld() const { return cachesWorld_; }
    // Changes whenever the local position, the local scale or the parent may have changed; a rotation
    // alone leaves it. Rect transforms' positions also follow their parent's rect, which it does not see.
    uint64_t placeStamp() const { return placeStamp_; }
    // Changes whenever the parent may have changed.
    uint64_t parentStamp() const { return parentStamp_; }
    // The kept inverse when it holds, without a call.
    Mat4 worldToLocal() const {
        if (!dirty_ && cachesWorld_ && inverseKept_ && inverseStamp_ == worldStamp_)
            return worldInverseCache_;
        return composeWorldToLocal();
    }
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;  // rotation only
    Vec3 inverseTransformDirection(Vec3 d) const;
    Vec3 transformVector(Vec3 v) const;  // rotation and scale
    Vec3 inverseTransformVector(Vec3 v) const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    // Hierarchy. Destroyed children stay listed until they are freed at the end of the frame.
    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    bool isChildOf(const Transform& other) const;
    int childCount() const { return int(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Relative path "a/b[1]"; includes inactive objects; null when not found.
    Transform* find(std::string_view path) const;

protected:
    // Called whenever this transform's world values may have changed; `turned` false when only its
    // position did, which leaves the world rotations below it standing.
    void markWorldDirty(bool turned = true) const;
    // Rect transforms pass false: their local values depend on the parent's rect.
    explicit Transform(bool cachesWorld) : cachesWorld_(cachesWorld) {}
    virtual void onParentChanged() {}
    // What a top-down walk of a chain knows about the level above the one it visits next: rect
    // transforms read their parent's rect from it instead of walking up again.
    struct ChainState {
        Rect parentRect;
        bool known = false;  // parentRect holds the rect of the next level's parent
    };
    // The local position as the chain walk sees it; leaves this level's rect in the state.
    virtual Vec3 localPositionInChain(ChainState& state) const {
        state.parentRect = Rect();
        state.known = true;
        return localPosition();
    }

private:
    friend class SceneGraph;
    Mat4 computeLocalToWorld(bool& cacheable, Quat* worldRotation = nullptr) const;
    // computeLocalToWorld for a level more than one below the nearest kept one, or in a rect chain.
    Mat4 walkLocalToWorld(bool& cacheable, Quat* worldRotation) const;
    // rotation() for a level with a parent whose kept rotation does not hold.
    Quat composeRotation() const;
    // composeRotation for a level more than one below the nearest kept one.
    Quat walkRotation() const;
    // position() for a level whose kept world matrix does not hold.
    Vec3 composePosition() const;
    // localToWorld() and worldToLocal() past their checks.
    Mat4 composeLocalToWorld() const;
    Mat4 composeWorldToLocal() const;
    // markWorldDirty past its first level's check.
    void markWorldDirtyFrom(bool turned) const;
    // trs of the three local values, brought up to date; for levels that cache their world matrix.
    const Mat4& localMatrix() const;
    // Store a changed local value and drop what depends on it; false when the bits are the same.
    bool storeLocalPosition(Vec3 p);
    bool storeLocalRotation(Quat q);  // normalised first
    // glm::inverse(parent's rotation) * worldRotation: the local rotation giving that world one.
    Quat localRotationFor(Quat worldRotation) const;

    // Laid out by use (a slab slot starts on a cache line; the component fields fill most of the
    // first). The inverse's stamp fills the rest of it, so the next line holds all a walk of the
    // chain reads per level: the flags, the parent, the world stamp and the three local values.
    // The child list, the other stamps and the world rotation share the line after; then the
    // local, the world and the inverse matrix, one line each.
    mutable uint64_t inverseStamp_ = 0;  // the inverse of worldCache_ holds while worldStamp_ is this

    mutable bool dirty_ = true;
    // worldRotationCache_ is stale; clear while dirty_ is clear, and also after a rotation-only walk.
    mutable bool rotationDirty_ = true;
    // localCache_'s rotation-and-scale columns, and its position column, hold the local values.
    mutable bool localLinearValid_ = false;
    mutable bool localPositionValid_ = false;
    mutable bool inverseKept_ = false;
    bool childrenFreeing_ = false;
    const bool cachesWorld_ = true;
    // Clear when every child is dirty for both caches, which the marking walk then skips: set
    // whenever a child's cache comes to hold.
    mutable bool childCleaned_ = true;
    Transform* parent_ = nullptr;
    mutable uint64_t worldStamp_ = 0;
    Vec3 localPosition_{0.0f};
    Vec3 localScale_{1.0f};
    alignas(16) Quat localRotation_ = identityQuat();

    std::vector<Transform*> children_;
    uint64_t placeStamp_ = 0;
    uint64_t parentStamp_ = 0;
    alignas(16) mutable Quat worldRotationCache_ = identityQuat();

    mutable Mat4 localCache_{1.0f};
    mutable Mat4 worldCache_{1.0f};
    mutable Mat4 worldInverseCache_{1.0f};
};

}  // namespace platform
