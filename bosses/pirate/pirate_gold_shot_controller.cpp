#include "bosses/pirate/pirate_gold_shot_controller.hpp"

#include <cmath>
#include <numbers>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

PirateGoldShotController::PirateGoldShotController(Projectile* projectile, Boss* boss, Character* character)
    : ProjectileController(projectile, boss, character) {
    if (IsDisposed()) return;
    m_StartHeight = projectile->VirtualPositionY();
    m_StartToApexDelta = PROJECTILE_APEX_HEIGHT - m_StartHeight;
    m_DistanceToTravel += REDUCED_OFFSET_TO_CHARACTER;
}

void PirateGoldShotController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* projectile = ControlledProjectile();
    // A shot with no distance left to travel ends on this update unshaped.
    if (!projectile || m_DistanceToTravel <= 0.0f) return;
    const float r = RelativeDistanceCovered();
    projectile->SetVirtualPositionY(m_StartHeight +
                                    std::sin(r * std::numbers::pi_v<float>) * m_StartToApexDelta);
    if (platform::Transform* visual = projectile->Visual.get()) {
        const platform::Vec3 euler = visual->eulerAngles();
        visual->setEulerAngles(platform::Vec3((r - 0.5f) * 2.0f * PROJECTILE_MAX_X_ANGLE, euler.y,
                                              euler.z + PROJECTILE_ROTATION_Z_SPEED * deltaTime));
    }
}

void PirateGoldShotController::InternalOnHandleProjectileControlComplete() {
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(SHOOT_SFX, AudioGroup::SFX, 1.0f);
}

}  // namespace kvo::zeph
