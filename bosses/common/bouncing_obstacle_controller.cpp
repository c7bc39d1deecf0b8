/*
 * Moves a boss's thrown barrel along a chain of sine arches and sounds a cue as one arch ends and
 * the next begins. The constructor fixes the distance, the arch heights and a random phase; from
 * then on the update derives both height and bounce count from one progress value. Distance drives
 * the height, while elapsed time drives the spin.
 */
#include "bosses/common/bouncing_obstacle_controller.hpp"

#include <cmath>
#include <numbers>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "platform/core/random.hpp"
#include "util/math_util.hpp"

namespace kvo::zeph {

BouncingObstacleController::BouncingObstacleController(Projectile* projectile, Boss* boss,
                                                       Character* character)
    : ProjectileController(
          BossBarrelTable::RequireBarrel(projectile, &BossBarrelTable::BounceAudioClipNameFor), boss,
          character) {
    m_DistanceToTravel =
        m_DistanceToTravel * PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER + ADDITIONAL_BOUNCE_OFFSET_TO_CHARACTER;
    // If the base came up disposed, the fields below keep their defaults.
    if (IsDisposed()) return;
    m_BounceAudioClipName =
        BossBarrelTable::BounceAudioClipNameFor(BossBarrelTable::ProjectileIDOf(projectile));
    m_StartHeight = projectile->VirtualPositionY();
    m_StartToApexDelta = PROJECTILE_APEX_HEIGHT - m_StartHeight;
    // Half a unit of progress is two and a half arches: sin(0.5 * pi * 5) is 1, so the barrel
    // starts at the top of one.
    m_BounceOffset = platform::random().value() < 0.5f ? 0.5f : 0.0f;
    // Must follow the offset: with 0.5 the count starts at floor(2.5) = 2, and a stored 0 would
    // sound a cue on the first update.
    m_LastBounceNumber = BounceNumber();
}

float BouncingObstacleController::Progress() const {
    // With no distance to cover the barrel counts as arrived, which also avoids a division by
    // zero.
    return (m_DistanceToTravel > 0.0f ? DistanceCovered() / m_DistanceToTravel : 1.0f) + m_BounceOffset;
}

int32_t BouncingObstacleController::BounceNumber() const {
    return static_cast<int32_t>(std::floor(Progress() * float(PROJECTILE_BOUNCES)));
}

void BouncingObstacleController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* projectile = ControlledProjectile();
    const int32_t bounce = BounceNumber();
    // A long frame that spans two touchdowns gives one cue, since just the change of number is
    // tested.
    if (bounce != m_LastBounceNumber) {
        m_LastBounceNumber = bounce;
        if (RunHost* host = RunHost::Current()) {
            const AbstractActor* character = TargetActor();
            host->PlayAudioCueOneShot(
                m_BounceAudioClipName, AudioGroup::SFX,
                character ? MathUtil::GetVolumeRelativeToActors(*projectile, *character, 40.0f, 0.25f, 1.5f)
                          : 0.25f);
        }
    }
    projectile->SetVirtualPositionY(
        m_StartHeight + m_StartToApexDelta * std::fabs(std::sin(Progress() * std::numbers::pi_v<float> *
                                                                float(PROJECTILE_BOUNCES))));
    m_AccumulatedDeltaTime += deltaTime;
    const float t = m_AccumulatedDeltaTime;
    if (platform::Transform* visual = projectile->Visual.get())
        visual->setLocalEulerAngles(platform::Vec3((t - m_BounceOffset) * 360.0f, std::sin(3.0f * t) * 7.5f,
                                                   std::sin(5.0f * t) * 15.0f));
}

}  // namespace kvo::zeph
