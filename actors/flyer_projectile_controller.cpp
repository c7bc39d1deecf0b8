/*
 * Steers a flyer's shot from values fixed at the start. The constructor records where the shot
 * begins, samples the ground and draws a random sideways target and travel distance. From then on
 * each update places the shot from the share of the distance covered, so height, drift and pitch
 * stay in step.
 */
#include "actors/flyer_projectile_controller.hpp"

#include <numbers>

#include "actors/character.hpp"
#include "actors/minion.hpp"
#include "actors/projectile.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

FlyerProjectileController::FlyerProjectileController(Projectile* projectile, Minion* flyer,
                                                     Character* character)
    : ProjectileController(projectile, flyer, character) {
    // The base constructor can leave the controller disposed; the projectile is then not touched.
    if (IsDisposed()) return;
    m_StartHeight = projectile->VirtualPositionY();
    m_StartLateral = projectile->VirtualPositionX();
    DesignateGroundHeight();
    DesignateLateralTarget();
    AdjustDistanceToTravel();
}

void FlyerProjectileController::DesignateGroundHeight() {
    const Projectile* projectile = ControlledProjectile();
    const GameDataManager* registry = projectile->GameDataManager();
    const IGroundHeightSource* ground = registry ? registry->GroundHeightSource : nullptr;
    const Lane lane = projectile->LaneModule() ? projectile->LaneModule()->CurrentLane() : Lane::MIDDLE;
    // Sampled once, at the firing position, and kept for the whole flight.
    m_GroundHeight = ground ? ground->GetGroundHeightAtVirtualZ(projectile->VirtualPositionZ(), lane) : 0.0f;
}

void FlyerProjectileController::DesignateLateralTarget() {
    m_TargetLateral =
        m_StartLateral + platform::random().range(-MIN_MAX_HIT_OFFSET_DELTA, MIN_MAX_HIT_OFFSET_DELTA);
}

void FlyerProjectileController::AdjustDistanceToTravel() {
    m_DistanceToTravel += platform::random().range(-MIN_MAX_HIT_OFFSET_DELTA, MIN_MAX_HIT_OFFSET_DELTA);
}

void FlyerProjectileController::InternalOnSelfUpdating(float) {
    Projectile* projectile = ControlledProjectile();
    const float r = RelativeDistanceCovered();
    // The cosine falls slowly at first and steeply at the end: from a height of 3 over ground at
    // 0, r of 0.5 gives about 2.12 and r of 1 gives 0.
    projectile->SetVirtualPositionY(m_GroundHeight + std::cos(r * std::numbers::pi_v<float> * 0.5f) *
                                                         (m_StartHeight - m_GroundHeight));
    projectile->SetVirtualPositionX(m_StartLateral +
                                    (m_TargetLateral - m_StartLateral) * platform::clamp01(r));
    if (platform::Transform* visual = projectile->Visual.get()) {
        const platform::Vec3 e = visual->eulerAngles();
        // Rotation is rebuilt from identity so the pitch is set, not added up over the updates:
        // 22.5 degrees at r of 0.5.
        visual->setRotation(platform::identityQuat());
        visual->rotate(platform::Vec3(r * PROJECTILE_MAX_X_ANGLE, e.y, e.z));
    }
}

}  // namespace kvo::zeph
