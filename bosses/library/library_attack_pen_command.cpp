#include "bosses/library/library_attack_pen_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/library/library_pen_wave_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

LibraryAttackPenCommand::LibraryAttackPenCommand(AttackIntensity intensity)
    : LibraryAttackPenCommand(std::make_shared<LibraryAttackPenIntensityVO>(intensity)) {}

LibraryAttackPenCommand::LibraryAttackPenCommand(std::shared_ptr<LibraryAttackPenIntensityVO> record)
    : AimedBossAttackCommand(record->Intensity(), record, true), m_IntensityVO(std::move(record)) {
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_SLASHING_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void LibraryAttackPenCommand::HandleOnBossAttackLoopStart() {
    if (GameDataManager* registry = GameDataManager::Instance())
        if (CameraRig* rig = registry->CameraRig.get())
            rig->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    Projectile* projectile = BossAttackSupport::SpawnProjectile(
        "LibraryAttackPenCommand", PROJECTILE_ID, m_IntensityVO->ProjectileModifierVO, TargetLane(), 0.0f);
    if (!projectile || !boss || !character) {
        // Nothing to slam: the attack only has its animation left.
        OnBossAttackLogicComplete();
        return;
    }
    UnsubscribeController();
    m_LibraryPenWaveController =
        ProjectileController::Start<LibraryPenWaveController>(projectile, boss, character);
    m_LibraryPenWaveController->OnShouldAddActor.add(
        this, &LibraryAttackPenCommand::HandleControllerShouldAddActor);
    OnShouldAddActor.raise(projectile);
    m_LibraryPenWaveController->Play();
}

void LibraryAttackPenCommand::HandleControllerShouldAddActor(AbstractActor* actor) {
    OnShouldAddActor.raise(actor);
    UnsubscribeController();
    Orient(GetOrientationDegreesForLane(Lane::MIDDLE), TURN_BACK_SPEED_MULTIPLIER, Ease::InOutQuad,
           [this] { OnBossAttackLogicComplete(); });
}

void LibraryAttackPenCommand::UnsubscribeController() {
    if (m_LibraryPenWaveController)
        m_LibraryPenWaveController->OnShouldAddActor.remove(
            this, &LibraryAttackPenCommand::HandleControllerShouldAddActor);
}

void LibraryAttackPenCommand::DisposeSelf() {
    UnsubscribeController();
    m_LibraryPenWaveController = nullptr;
    AimedBossAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
