/*
 * Spins a barrel's visual and fits the volume of its roll loop to the distance from its target on
 * each update; this class adds no travel code beyond lengthening the distance. The audio adapter
 * is borrowed from the run host in the constructor and handed back in DisposeSelf.
 */
#include "bosses/common/rolling_obstacle_controller.hpp"

#include <cmath>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "framework/audio/audio_transform.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "util/math_util.hpp"

namespace kvo::zeph {

RollingObstacleController::RollingObstacleController(Projectile* projectile, Boss* boss, Character* character)
    : ProjectileController(BossBarrelTable::RequireBarrel(projectile, &BossBarrelTable::RollAudioClipNameFor),
                           boss, character) {
    m_DistanceToTravel *= PROJECTILE_TRAVEL_DISTANCE_MULTIPLIER;
    // If the base constructor leaves the controller disposed, it must not acquire an adapter, as
    // its disposal is already behind it.
    if (IsDisposed()) return;
    const char* cue = BossBarrelTable::RollAudioClipNameFor(BossBarrelTable::ProjectileIDOf(projectile));
    // Without a run host the pointer stays null and the barrel rolls silently, so later uses check
    // it.
    if (RunHost* host = RunHost::Current()) m_RollingAudio = host->AcquireAudioAdapter(cue, AudioGroup::SFX);
    if (m_RollingAudio) m_RollingAudio->Play(-1, 0.0f);
}

RollingObstacleController::~RollingObstacleController() = default;

void RollingObstacleController::InternalOnSelfUpdating(float deltaTime) {
    Projectile* projectile = ControlledProjectile();
    m_AccumulatedDeltaTime += deltaTime;
    const float t = m_AccumulatedDeltaTime;
    // Angles come from total time, not from increments, so frame rate does not alter the motion.
    // At t = 0.25 the barrel has turned 180 degrees, with about 5.1 degrees of yaw and 14.2 of
    // roll; the sines keep these within 7.5 and 15 either way.
    if (platform::Transform* visual = projectile->Visual.get())
        visual->setLocalEulerAngles(
            platform::Vec3(t * 2.0f * 360.0f, std::sin(3.0f * t) * 7.5f, std::sin(5.0f * t) * 15.0f));
    if (m_RollingAudio)
        if (const AbstractActor* character = TargetActor())
            m_RollingAudio->AudioTransform().SetLocalVolume(
                MathUtil::GetVolumeRelativeToActors(*projectile, *character, 40.0f, 0.25f, 1.5f));
}

void RollingObstacleController::DisposeSelf() {
    // The field is cleared before the release, so a repeated call cannot hand the same adapter
    // back twice.
    if (velmo::engine_audio::EngineAudioSourceAdapter* audio = m_RollingAudio) {
        m_RollingAudio = nullptr;
        if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(audio);
    }
    ProjectileController::DisposeSelf();
}

}  // namespace kvo::zeph
