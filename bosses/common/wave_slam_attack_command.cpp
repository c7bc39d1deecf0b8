/*
 * Spawns a wave projectile when the attack loop starts, gets a controller for it from the supplied
 * factory and plays it. The controller answers through OnShouldAddActor from inside Play, so the
 * effect is forwarded and the turn back begins before Play returns. The end of that turn reports
 * the attack logic complete.
 */
#include "bosses/common/wave_slam_attack_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/common/smash_wave_controller.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

// The base class is initialised first and takes a copy of the record; only then is the parameter
// moved into m_Record. Moving it in the base call would leave m_Record empty.
WaveSlamAttackCommand::WaveSlamAttackCommand(AttackIntensity intensity,
                                             std::shared_ptr<AimedShotIntensityVO> record,
                                             std::string projectileID, ControllerFactory makeController,
                                             bool turnAtLaunch)
    : AimedBossAttackCommand(intensity, record, true),
      m_Record(std::move(record)),
      m_ProjectileID(std::move(projectileID)),
      m_MakeController(std::move(makeController)),
      m_TurnAtLaunch(turnAtLaunch) {}

void WaveSlamAttackCommand::HandleOnBossAttackLoopStart() {
    // The shake comes before the spawn, so it happens even when there turns out to be nothing to
    // slam.
    if (kvo::zeph::GameDataManager* registry = kvo::zeph::GameDataManager::Instance())
        if (CameraRig* rig = registry->CameraRig.get())
            rig->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    Projectile* projectile = BossAttackSupport::SpawnProjectile(
        "WaveSlamAttackCommand", m_ProjectileID, m_Record->ProjectileModifierVO, TargetLane(), 0.0f);
    if (!projectile || !boss || !character) {
        // Nothing to slam: the attack only has its animation left.
        OnBossAttackLogicComplete();
        return;
    }
    // Unhooks the controller of an earlier loop start before the pointer is replaced, since
    // afterwards it could no longer be reached from here.
    UnsubscribeController();
    m_WaveController = m_MakeController(projectile, boss, character);
    // Must precede Play, which raises this event during the call.
    m_WaveController->OnShouldAddActor.add(this, &WaveSlamAttackCommand::HandleControllerShouldAddActor);
    if (m_TurnAtLaunch) Orient(GetOrientationDegreesForLane(Lane::MIDDLE), Ease::InOutQuad);
    // The projectile is announced before Play, so listeners receive it ahead of its effect.
    OnShouldAddActor.raise(projectile);
    m_WaveController->Play();
}

void WaveSlamAttackCommand::HandleControllerShouldAddActor(AbstractActor* actor) {
    OnShouldAddActor.raise(actor);
    // Unsubscribing at the first actor means the completing turn is started once per wave.
    UnsubscribeController();
    Orient(GetOrientationDegreesForLane(Lane::MIDDLE), TURN_BACK_SPEED_MULTIPLIER, Ease::InOutQuad,
           [this] { OnBossAttackLogicComplete(); });
}

void WaveSlamAttackCommand::UnsubscribeController() {
    if (m_WaveController)
        m_WaveController->OnShouldAddActor.remove(this,
                                                  &WaveSlamAttackCommand::HandleControllerShouldAddActor);
}

void WaveSlamAttackCommand::DisposeSelf() {
    // Unhooked first so that a later raise cannot reach a disposed command. Only this command's
    // reference is then dropped; the controller itself is not disposed, as the wave may still be
    // running.
    UnsubscribeController();
    m_WaveController = nullptr;
    AimedBossAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
