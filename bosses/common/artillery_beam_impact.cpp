/*
 * Tests a falling beam, given by its head and tail, against height bands taken from two collider
 * volumes and against the floor line. Target stores the bands relative to the volumes' transforms,
 * Progress turns them into world heights on each report and switches the volumes through SetAir
 * and SetGround, and AddRunStep feeds the distance that ends the arming. Target has to come first,
 * since Progress returns an empty report without the transforms.
 */
#include "bosses/common/artillery_beam_impact.hpp"

#include <stdexcept>
#include <string>

#include "actors/boss_collision_rig.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/box_collider.hpp"

namespace kvo::zeph {

namespace {

platform::physics::BoxCollider& RequireCollider(BossCollisionRig& rig, LaneTarget target) {
    platform::physics::BoxCollider* collider = rig.GetCollider(target);
    if (!collider)
        throw std::invalid_argument(
            "[ArtilleryBeamImpact] - The boss collision rig has no volume for the lane target " +
            std::to_string(static_cast<int32_t>(target)) + ".");
    return *collider;
}

}  // namespace

void ArtilleryBeamImpact::Target(BossCollisionRig& rig, LaneTarget air, LaneTarget ground) {
    // Both volumes are looked up before a member is written, so a throw leaves the previous target
    // intact.
    platform::physics::BoxCollider& airCollider = RequireCollider(rig, air);
    platform::physics::BoxCollider& groundCollider = RequireCollider(rig, ground);
    m_AirTarget = air;
    m_GroundTarget = ground;
    m_OutroAirTargetTransform = &airCollider.transform();
    m_OutroGroundTargetTransform = &groundCollider.transform();
    // A center of 1 and a height of 4 give a top of 3 and a bottom of -1, relative to the
    // transform's position.
    m_AirTopYOffset = airCollider.center().y + airCollider.size().y * 0.5f;
    m_AirBottomYOffset = airCollider.center().y - airCollider.size().y * 0.5f;
    m_GroundTopYOffset = groundCollider.center().y + groundCollider.size().y * 0.5f;
    m_GroundBottomYOffset = groundCollider.center().y - groundCollider.size().y * 0.5f;
    m_CollisionZOffset = groundCollider.size().z * 0.5f;
    // Clearing the flags does not touch the rig; volumes still armed for an earlier target must be
    // given back with Release beforehand.
    m_DistSinceFirstGroundHit = 0.0f;
    m_IsCollidingWithAirCollider = false;
    m_IsCollidingWithGroundCollider = false;
    m_IsCollidingWithFloor = false;
    m_FirstGroundHit = false;
    m_SkipCollisions = false;
}

void ArtilleryBeamImpact::AddRunStep(float distance) {
    if (m_FirstGroundHit) m_DistSinceFirstGroundHit += distance;
}

ArtilleryBeamImpact::Report ArtilleryBeamImpact::Progress(BossCollisionRig* rig, const platform::Vec3& head,
                                                          const platform::Vec3& tail) {
    Report report;
    if (!m_OutroAirTargetTransform || !m_OutroGroundTargetTransform) return report;
    // Left behind by half the ground volume's depth, the beam hurts no more.
    if (!m_SkipCollisions && m_FirstGroundHit && m_DistSinceFirstGroundHit >= m_CollisionZOffset) {
        Release(rig);
        // Keeps the band tests below from arming the volumes again while the beam still overlaps
        // them.
        m_SkipCollisions = true;
    }
    const float airY = m_OutroAirTargetTransform->position().y;
    const float groundY = m_OutroGroundTargetTransform->position().y;
    const float airTop = airY + m_AirTopYOffset;
    const float airBottom = airY + m_AirBottomYOffset;
    const float groundTop = groundY + m_GroundTopYOffset;
    const float floor = groundY + m_GroundBottomYOffset;
    if (!m_SkipCollisions) {
        // In an air band from 2 to 4 the head arms the volume at 4 or lower and the tail disarms
        // it at 2 or lower. A beam that drops through the whole band between two reports does not
        // arm it.
        if (m_IsCollidingWithAirCollider) {
            if (tail.y <= airBottom) SetAir(rig, false);
        } else if (head.y <= airTop && tail.y > airBottom) {
            SetAir(rig, true);
        }
        if (m_IsCollidingWithGroundCollider) {
            if (tail.y <= floor) SetGround(rig, false);
        } else if (head.y <= groundTop && tail.y > floor) {
            m_FirstGroundHit = true;
            SetGround(rig, true);
            report.GroundEntered = true;
        }
    }
    // Runs even after the volumes are released, so the floor's entry and exit are still reported.
    if (m_IsCollidingWithFloor) {
        if (tail.y <= floor) {
            m_IsCollidingWithFloor = false;
            report.FloorLeft = true;
        }
    } else if (head.y <= floor && tail.y > floor) {
        m_IsCollidingWithFloor = true;
        report.FloorEntered = true;
    }
    return report;
}

void ArtilleryBeamImpact::Release(BossCollisionRig* rig) {
    if (m_IsCollidingWithAirCollider) SetAir(rig, false);
    if (m_IsCollidingWithGroundCollider) SetGround(rig, false);
}

void ArtilleryBeamImpact::SetAir(BossCollisionRig* rig, bool colliding) {
    // The flag follows the beam even when there is no rig to switch.
    m_IsCollidingWithAirCollider = colliding;
    if (!rig) return;
    if (colliding)
        rig->EnableAttackCollision(m_AirTarget);
    else
        rig->DisableAttackCollision(m_AirTarget);
}

void ArtilleryBeamImpact::SetGround(BossCollisionRig* rig, bool colliding) {
    m_IsCollidingWithGroundCollider = colliding;
    if (!rig) return;
    if (colliding)
        rig->EnableAttackCollision(m_GroundTarget);
    else
        rig->DisableAttackCollision(m_GroundTarget);
}

}  // namespace kvo::zeph
