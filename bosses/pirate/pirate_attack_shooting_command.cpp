#include "bosses/pirate/pirate_attack_shooting_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/run_host.hpp"
#include "bosses/common/boss_attack_support.hpp"
#include "bosses/pirate/pirate_gold_shot_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

PirateAttackShootingCommand::PirateAttackShootingCommand(AttackIntensity intensity)
    : PirateAttackShootingCommand(std::make_shared<PirateAttackShootingIntensityVO>(intensity)) {}

PirateAttackShootingCommand::PirateAttackShootingCommand(
    std::shared_ptr<PirateAttackShootingIntensityVO> record)
    : AimedBossAttackCommand(record->Intensity(), record, true), m_IntensityVO(std::move(record)) {
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_PIRATE_SHOOTING_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_PIRATE_SHOOTING_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void PirateAttackShootingCommand::HandleOnBossAttackLoopStart() {
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::Character* character = Character();
    Projectile* projectile = BossAttackSupport::SpawnProjectile("PirateAttackShootingCommand", PROJECTILE_ID,
                                                                m_IntensityVO->ProjectileModifierVO,
                                                                TargetLane(), PROJECTILE_START_HEIGHT);
    if (projectile && boss && character) {
        ProjectileController::Start<PirateGoldShotController>(projectile, boss, character);
        OnShouldAddActor.raise(projectile);
        Orient(GetOrientationDegreesForLane(Lane::MIDDLE), Ease::InOutQuad);
        if (RunHost* host = RunHost::Current())
            host->PlayAudioCueOneShot(PirateGoldShotController::SHOOT_SFX, AudioGroup::SFX, 1.0f);
    }
    OnBossAttackLogicComplete();
}

}  // namespace kvo::zeph
