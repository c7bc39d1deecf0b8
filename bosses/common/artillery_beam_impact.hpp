#pragma once
// How a falling artillery beam meets the boss collision rig of its lane: it arms the air volume
// and then the ground volume while it passes through them, stands still once it has reached the
// ground while the run moves on, and touches the floor until its tail has gone below it. It only
// ever disables what it enabled itself, so another user of the same volumes keeps them.
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "run/sessions/lane_target.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class BossCollisionRig;

class ArtilleryBeamImpact {
public:
    struct Report {
        bool GroundEntered = false;
        bool FloorEntered = false;
        bool FloorLeft = false;
    };

    // Takes the two volumes' transforms and bands and clears every flag. A rig without one of the
    // volumes throws std::invalid_argument naming its target.
    void Target(BossCollisionRig& rig, LaneTarget air, LaneTarget ground);

    // Adds the run's step to what the beam has fallen behind since it reached the ground.
    void AddRunStep(float distance);

    // One progress report of the beam, with the world positions of its head and tail.
    Report Progress(BossCollisionRig* rig, const platform::Vec3& head, const platform::Vec3& tail);

    // Disables what it still holds enabled; later calls do nothing.
    void Release(BossCollisionRig* rig);

    // The floor line: the bottom of the ground volume in world height.
    float FloorOffset() const { return m_GroundBottomYOffset; }
    float DistSinceFirstGroundHit() const { return m_DistSinceFirstGroundHit; }
    bool IsCollidingWithAirCollider() const { return m_IsCollidingWithAirCollider; }
    bool IsCollidingWithGroundCollider() const { return m_IsCollidingWithGroundCollider; }
    bool IsCollidingWithFloor() const { return m_IsCollidingWithFloor; }
    bool FirstGroundHit() const { return m_FirstGroundHit; }
    bool SkipCollisions() const { return m_SkipCollisions; }
    LaneTarget AirTarget() const { return m_AirTarget; }
    LaneTarget GroundTarget() const { return m_GroundTarget; }

private:
    void SetAir(BossCollisionRig* rig, bool colliding);
    void SetGround(BossCollisionRig* rig, bool colliding);

    LaneTarget m_AirTarget = LaneTarget::NONE;
    LaneTarget m_GroundTarget = LaneTarget::NONE;
    platform::Ref<platform::Transform> m_OutroGroundTargetTransform;
    platform::Ref<platform::Transform> m_OutroAirTargetTransform;
    float m_AirTopYOffset = 0.0f;
    float m_AirBottomYOffset = 0.0f;
    float m_GroundTopYOffset = 0.0f;
    float m_GroundBottomYOffset = 0.0f;
    float m_CollisionZOffset = 0.0f;
    bool m_IsCollidingWithAirCollider = false;
    bool m_IsCollidingWithGroundCollider = false;
    bool m_IsCollidingWithFloor = false;
    bool m_FirstGroundHit = false;
    bool m_SkipCollisions = false;
    float m_DistSinceFirstGroundHit = 0.0f;
};

}  // namespace kvo::zeph
