/*
 * Flies a barrel along two cosine arcs that meet the ground halfway, with one sound at the
 * touchdown. The constructor doubles the base's distance; the update turns the distance covered
 * into a height, keeps it above the local ground and wobbles the visual by elapsed time. The cue
 * and the lower second arc both hang on passing half the distance.
 */
#include "bosses/common/dropping_obstacle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "util/math_util.hpp"

namespace kvo::zeph {

DroppingObstacleController::DroppingObstacleController(Projectile* projectile, AbstractActor* gameActor,
                                                       Character* character)
    : ProjectileController(
          BossBarrelTable::RequireBarrel(projectile, &BossBarrelTable::BounceAudioClipNameFor), gameActor,
          character) {
    // Doubling puts the old end point at the halfway mark: a base distance of 20 becomes 40, and
    // the barrel lands at 20.
    m_DistanceToTravel *= 2.0f;
    if (IsDisposed()) return;
    m_StartHeight = projectile->VirtualPositionY();
    m_BounceAudioClipName =
        BossBarrelTable::BounceAudioClipNameFor(BossBarrelTable::ProjectileIDOf(projectile));
}

void DroppingObstacleController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* projectile = ControlledProjectile();
    const float r = RelativeDistanceCovered();
    // The flag keeps the cue to a single play, as later updates are past one half too.
    if (r > 0.5f && !m_HasBounced) {
        m_HasBounced = true;
        if (RunHost* host = RunHost::Current()) {
            const AbstractActor* target = TargetActor();
            host->PlayAudioCueOneShot(
                m_BounceAudioClipName, AudioGroup::SFX,
                target ? MathUtil::GetVolumeRelativeToActors(*projectile, *target, 40.0f, 0.25f, 1.5f)
                       : 0.25f);
        }
    }
    // The switch of peak causes no jump, because the cosine is 0 at the halfway mark. From a start
    // height of 4 the second arc rises towards 4 * 0.625 = 2.5.
    const float peak = r > 0.5f ? m_StartHeight * BOUNCE_HEIGHT_FACTOR : m_StartHeight;
    const float height =
        std::fabs(std::cos(std::numbers::pi_v<float> * DistanceCovered() / m_DistanceToTravel)) * peak;
    const GameDataManager* registry = projectile->GameDataManager();
    const IGroundHeightSource* ground = registry ? registry->GroundHeightSource : nullptr;
    const Lane lane = projectile->LaneModule() ? projectile->LaneModule()->CurrentLane() : Lane::MIDDLE;
    const float groundHeight =
        ground ? ground->GetGroundHeightAtVirtualZ(projectile->VirtualPositionZ(), lane) : 0.0f;
    // Raised ground lifts the barrel with it; with no ground source the floor is 0.
    projectile->SetVirtualPositionY(std::max(height, groundHeight));
    m_AccumulatedDeltaTime += deltaTime;
    if (platform::Transform* visual = projectile->Visual.get())
        visual->setLocalEulerAngles(platform::Vec3(0.0f, std::sin(3.0f * m_AccumulatedDeltaTime) * 7.5f,
                                                   std::sin(5.0f * m_AccumulatedDeltaTime) * 15.0f));
}

}  // namespace kvo::zeph
