/*
 * Fires its bullets from the game timer's delta-time event instead of separate delayed calls. The
 * start of the attack loop subscribes HandleGenerateDeltaTime, which gathers time, spawns a bullet
 * when an interval is full and, after the last one, unsubscribes and reports the logic complete.
 * m_IsGenerating mirrors the subscription, so a repeated start or stop changes nothing, and
 * disposal goes through the same stop.
 */
#include "bosses/library/library_attack_gun_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/library/library_attack_gun_bullet_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* NAME = "LibraryAttackGunCommand";
}

LibraryAttackGunCommand::LibraryAttackGunCommand(AttackIntensity intensity)
    : LibraryAttackGunCommand(std::make_shared<LibraryAttackGunIntensityVO>(intensity)) {}

// The base gets a copy of the shared pointer before the member takes it by move, so both refer to
// one record.
LibraryAttackGunCommand::LibraryAttackGunCommand(std::shared_ptr<LibraryAttackGunIntensityVO> record)
    : AimedBossAttackCommand(record->Intensity(), record, false), m_IntensityVO(std::move(record)) {
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration;
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_GUNNING_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_GUNNING_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void LibraryAttackGunCommand::HandleOnBossAttackLoopStart() {
    if (GameDataManager* registry = GameDataManager::Instance())
        if (CameraRig* rig = registry->CameraRig.get())
            rig->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    // Starting with a full interval makes the first tick fire: a tick of 0.02 gives 0.27, one
    // shot, and 0.02 carried over.
    m_GenerateProjectileDelta = PROJECTILE_GENERATION_TIMING_THRESHOLD;
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer || m_IsGenerating) return;
    timer->OnDeltaTime.add(this, &LibraryAttackGunCommand::HandleGenerateDeltaTime);
    m_IsGenerating = true;
}

void LibraryAttackGunCommand::HandleGenerateDeltaTime(float deltaTime) {
    // Completing the logic may drop the last outside reference; this one keeps the command alive
    // until the handler returns.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    m_GenerateProjectileDelta += deltaTime;
    // At most one bullet leaves per tick; after a long tick the surplus stays and is worked off on
    // the following ticks.
    if (m_GenerateProjectileDelta >= PROJECTILE_GENERATION_TIMING_THRESHOLD) {
        m_GenerateProjectileDelta -= PROJECTILE_GENERATION_TIMING_THRESHOLD;
        GenerateProjectile();
    }
    if (m_GeneratedProjectilesCount >= TOTAL_PROJECTILES_TO_GENERATE) {
        StopGenerating();
        OnBossAttackLogicComplete();
    }
}

void LibraryAttackGunCommand::GenerateProjectile() {
    // Counted before the spawn, so a failed spawn still uses up a shot and the attack can end.
    ++m_GeneratedProjectilesCount;
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    Projectile* projectile =
        BossAttackSupport::SpawnProjectile(NAME, PROJECTILE_ID, m_IntensityVO->ProjectileModifierVO,
                                           TargetLane(), PROJECTILE_OFFSET_FROM_GROUND);
    if (!projectile || !boss || !character) return;
    // The controller is started before the listeners of OnShouldAddActor hear of the projectile.
    ProjectileController::Start<LibraryAttackGunBulletController>(projectile, boss, character);
    OnShouldAddActor.raise(projectile);
    if (RunHost* host = RunHost::Current()) host->PlayAudioCueOneShot(SHOT_SFX, AudioGroup::SFX, 1.0f);
}

void LibraryAttackGunCommand::StopGenerating() {
    if (!m_IsGenerating) return;
    m_IsGenerating = false;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &LibraryAttackGunCommand::HandleGenerateDeltaTime);
}

void LibraryAttackGunCommand::DisposeSelf() {
    StopGenerating();
    AimedBossAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
