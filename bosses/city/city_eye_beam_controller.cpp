/*
 * Translates a lane into the collision rig's ground and air volumes and switches their attack
 * collisions on and off. The constructor sets the targets and looks up the ground volume that
 * later supplies the aim position. A flag records whether collisions are on, so repeated calls do
 * not reach the rig twice.
 */
#include "bosses/city/city_eye_beam_controller.hpp"

#include "actors/boss.hpp"
#include "actors/boss_collision_rig.hpp"
#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/box_collider.hpp"

namespace kvo::zeph {

CityEyeBeamController::CityEyeBeamController(Lane target, Boss* boss) : m_Boss(boss) {
    // Must come before the collider lookup, which uses the ground target set here.
    SetTarget(target);
    if (kvo::zeph::BossCollisionRig* rig = boss ? boss->BossCollisionRig() : nullptr)
        m_TargetCollider = rig->GetCollider(m_GroundTarget);
}

void CityEyeBeamController::SetTarget(Lane target) {
    switch (target) {
        case Lane::LEFT:
            m_GroundTarget = LaneTarget::LEFT_GROUND;
            m_AirTarget = LaneTarget::LEFT_AIR;
            return;
        case Lane::MIDDLE:
            m_GroundTarget = LaneTarget::MIDDLE_GROUND;
            m_AirTarget = LaneTarget::MIDDLE_AIR;
            return;
        case Lane::RIGHT:
            m_GroundTarget = LaneTarget::RIGHT_GROUND;
            m_AirTarget = LaneTarget::RIGHT_AIR;
            return;
    }
    // Reached only by a lane without a case above, since each case returns; the earlier targets
    // stay in place.
    platform::log::error(INVALID_TARGET_SET);
}

Lane CityEyeBeamController::Target() const {
    switch (m_GroundTarget) {
        case LaneTarget::LEFT_GROUND:
            return Lane::LEFT;
        case LaneTarget::MIDDLE_GROUND:
            return Lane::MIDDLE;
        case LaneTarget::RIGHT_GROUND:
            return Lane::RIGHT;
        default:
            platform::log::error(INVALID_TARGET_READ);
            return Lane::MIDDLE;
    }
}

platform::Vec3 CityEyeBeamController::TargetPosition() const {
    const platform::physics::BoxCollider* collider = m_TargetCollider.get();
    return collider ? collider->transform().position() : platform::Vec3(0.0f);
}

// The targets and ActivateAirCollider should stay the same until the matching disable, because
// both calls read their current values.
void CityEyeBeamController::EnableAttackCollisions() {
    kvo::zeph::BossCollisionRig* rig = m_Boss ? m_Boss->BossCollisionRig() : nullptr;
    if (!rig || m_AreCollisionsEnabled) return;
    m_AreCollisionsEnabled = true;
    rig->EnableAttackCollision(m_GroundTarget);
    if (ActivateAirCollider) rig->EnableAttackCollision(m_AirTarget);
}

void CityEyeBeamController::DisableAttackCollisions() {
    kvo::zeph::BossCollisionRig* rig = m_Boss ? m_Boss->BossCollisionRig() : nullptr;
    // Without a prior enable this does nothing, so it can be called again during disposal.
    if (!rig || !m_AreCollisionsEnabled) return;
    m_AreCollisionsEnabled = false;
    rig->DisableAttackCollision(m_GroundTarget);
    if (ActivateAirCollider) rig->DisableAttackCollision(m_AirTarget);
}

void CityEyeBeamController::DisposeSelf() {
    // Has to run while m_Boss is still set, since the rig is reached through it; otherwise the
    // lane's volumes would stay switched on.
    DisableAttackCollisions();
    m_TargetCollider = nullptr;
    m_Boss = nullptr;
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
