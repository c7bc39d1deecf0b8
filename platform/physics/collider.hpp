#pragma once
// Base of the trigger volumes. Every volume is a trigger; it takes part in the contact pass while it is
// enabled on an object active in the hierarchy.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/bounds.hpp"
#include "platform/math/vector.hpp"

namespace platform::physics {

class Body;
class PhysicsSystem;

enum class ShapeKind { Box, Sphere };

// A volume in world space: an oriented box (axes and half extents) or a sphere (radius).
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{0.0f};
    Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 halfExtents{0.0f};
    float radius = 0.0f;
    Bounds bounds;
};

class Collider : public Component {
public:
    ~Collider() override;

    virtual ShapeKind kind() const = 0;
    // Always true: volumes only report contacts.
    bool isTrigger() const { return true; }
    // The nearest active Body on this object or an ancestor, or null.
    Body* attachedBody() const;
    // The world axis-aligned box around the volume.
    Bounds bounds() const { return worldShape().bounds; }
    // The volume under the object's current world transform.
    virtual WorldShape worldShape() const = 0;

    // Until cleared, tells the contact pass that the volume's world shape stays within `reach` of `center`
    // in the space `anchor` places its children in, however the levels between them move, turn or
    // scale: the pass then composes its coarse box from `anchor` up, not from the volume. `anchor` is
    // the volume's own level or one above it; a hull whose anchor is gone is not used. Whoever sets it
    // clears it before the levels between leave what it covers; a change of the volume's own values
    // clears it too. A hull that does not hold loses contacts.
    void setCoarseHull(const Transform& anchor, Vec3 center, float reach);
    void clearCoarseHull() { hullAnchor_.reset(); }
    bool hasCoarseHull() const { return hullAnchor_.get() != nullptr; }
    // How far the world shape reaches at most from the origin of `level` (the volume's own level or one
    // above it), in the space `level` is placed in, as a hull would take it: from the current values of
    // the levels up to `level`, a turn of `level` about its origin left out. Throws
    // std::invalid_argument for a level not above the volume.
    float reachAbout(const Transform& level) const;

    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

protected:
    // The volume's own values changed.
    void shapeChanged() {
        hullAnchor_.reset();
        hullBoxKept_ = false;
        shapeKept_ = false;
        coarseCenterKept_ = false;
        coarseReachKept_ = false;
        walkKept_ = 0;
    }
    // The center in the object's space, and how far the world shape reaches from its world center at
    // most (half the box's diagonal, or the radius) under the transform's lossy scale, as worldShape()
    // computes them.
    virtual Vec3 localCenter() const = 0;
    virtual float worldReach(Vec3 lossyScale) const = 0;

private:
    friend class PhysicsSystem;
    friend class PhysicsControl;
    // worldShape(), kept while the transform's world values stay the same.
    const WorldShape& currentShape() const;
    // Whether currentShape() returns its kept shape.
    bool shapeCurrent() const;
    // A box around currentShape().bounds from the local values of the levels up to the nearest one
    // whose world matrix is kept; false where that is not cheaper than the shape itself, which includes
    // every kept shape.
    bool coarseBounds(Bounds& out) const;
    // coarseBounds() from the hull, whose anchor is `anchor`; this includes kept shapes.
    bool hullBounds(const Transform& anchor, Bounds& out) const;
    // coarseBounds() without a hull.
    bool walkBounds(Bounds& out) const;
    // Whether hullBox_ is what hullBounds() would compose now: the levels it walked hold the same values
    // and the level above them is the kept one it was composed with.
    [[gnu::always_inline]] inline bool hullBoxCurrent(const Transform& anchor) const;
    // hullBounds() past its kept box: composes the box and keeps it where it can.
    bool composeHullBounds(const Transform& anchor, Bounds& out) const;
    // Brings coarseMatrix_, coarseStretch_, coarseAboveScale_ and coarseAboveStretch_ to `above`'s current
    // world values.
    void keepAbove(const Transform& above) const;

    static constexpr int kCoarseLevels = 8;    // levels below the kept one that coarseBounds() walks at most
    static constexpr int kWalkKeptLevels = 5;  // lowest levels whose composition coarseBounds() may keep
    static constexpr int kHullKeptLevels = 2;  // walked levels above which hullBounds() may keep its box

    // What the coarse walk composes a level from.
    struct LevelValues {
        Quat rotation;
        Vec3 position;
        Vec3 scale;
    };
    static LevelValues levelValues(const Transform& t);

    // Laid out by use. The first fills the rest of the component's line. A kept hull box is checked
    // from the next two lines alone: the anchor, the kept level above the walked ones and the box, then
    // the walked levels' values; the coarse walk's flags fill the first of them.
    // coarseBounds(): how many levels it walked last time before it looked for a kept one (0: look at
    // every level).
    mutable int coarseDepth_ = 0;
    // setCoarseHull()'s values, and hullBounds()'s last box, kept with the values of the hullWalked_ levels
    // it walked from the anchor up and the id and world stamp of the kept level above them.
    Ref<Transform> hullAnchor_;
    mutable uint64_t hullAboveId_ = 0;
    mutable uint64_t hullAboveStamp_ = 0;
    mutable Bounds hullBox_;
    mutable bool hullBoxKept_ = false;
    mutable uint8_t hullWalked_ = 0;
    mutable bool coarseCenterKept_ = false;
    mutable bool coarseReachKept_ = false;
    // The walk's point, scale and reach lanes after its lowest walkKept_ levels, composed from the first
    // walkKept_ entries of walkLevels_; the entries above them hold what the last walk saw.
    mutable int walkKept_ = 0;
    mutable LevelValues hullLevels_[kHullKeptLevels] = {};
    mutable Vec3 coarseCenter_{0.0f};  // localCenter(), kept here next to what the walk reads
    mutable Vec3 walkPoint_{0.0f};
    mutable Vec3 walkScale_{1.0f};
    mutable Vec3 walkReach_{0.0f};
    mutable LevelValues walkLevels_[kWalkKeptLevels] = {};
    // What coarseBounds() took from the kept level, while that level's id and world stamp stay.
    mutable Vec3 coarseReachScale_{0.0f};  // the lossy scale coarseReach_ is worldReach() of
    mutable float coarseReach_ = 0.0f;
    mutable uint64_t coarseAboveId_ = 0;
    mutable uint64_t coarseAboveStamp_ = 0;
    mutable float coarseStretch_ = 0.0f;
    mutable float coarseAboveStretch_ = 1.0f;  // how far the kept level's levels stretch a length at most
    mutable Vec3 coarseAboveScale_{1.0f};
    float hullReach_ = 0.0f;  // here, the kept level's matrix fills a line of its own
    mutable Mat4 coarseMatrix_{1.0f};
    Vec3 hullCenter_{0.0f};
    mutable WorldShape shape_;
    mutable uint64_t shapeStamp_ = 0;
    mutable bool shapeKept_ = false;
};

}  // namespace platform::physics
