/*
 * Aims a beam from a slot on the boss model. UpdateTargeting looks up the slot, and the spawn and
 * target points read its position afresh on each call, so the beam follows the slot as it moves.
 * Until a slot is found both points are the origin.
 */
#include "bosses/common/intro_artillery_beam_weapon_controller.hpp"

#include "actors/boss.hpp"
#include "platform/core/transform.hpp"
#include "run/sessions/beam_weapon_session.hpp"

namespace kvo::zeph {

void IntroArtilleryBeamWeaponController::UpdateTargeting() {
    if (kvo::zeph::Boss* boss = Boss())
        m_IntroSpawnTransform = boss->GetWeaponSpawnTransformByID(BeamWeaponSession()->WeaponSpawnID);
}

platform::Vec3 IntroArtilleryBeamWeaponController::GetSpawnPoint() {
    return m_IntroSpawnTransform ? m_IntroSpawnTransform->position() : platform::Vec3(0.0f);
}

platform::Vec3 IntroArtilleryBeamWeaponController::GetTargetPoint() {
    if (!m_IntroSpawnTransform) return platform::Vec3(0.0f);
    // The session's culling length sets how far along this axis the target lies.
    const platform::Vec3 up =
        m_Aim == Aim::SLOT_UP ? m_IntroSpawnTransform->up() : platform::Vec3(0.0f, 1.0f, 0.0f);
    return m_IntroSpawnTransform->position() + up * BeamWeaponSession()->CullingLengthTarget;
}

float IntroArtilleryBeamWeaponController::GetVirtualZ() {
    kvo::zeph::Boss* boss = Boss();
    return boss ? boss->VirtualPositionZ() : 0.0f;
}

}  // namespace kvo::zeph
