#include "bosses/pirate/pirate_attack_tentacle_command.hpp"

#include <utility>

#include "bosses/pirate/pirate_tentacle_shot_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

PirateAttackTentacleCommand::PirateAttackTentacleCommand(AttackIntensity intensity)
    : PirateAttackTentacleCommand(std::make_shared<PirateAttackTentacleIntensityVO>(intensity)) {}

PirateAttackTentacleCommand::PirateAttackTentacleCommand(
    std::shared_ptr<PirateAttackTentacleIntensityVO> record)
    : WaveSlamAttackCommand(
          record->Intensity(), record, PROJECTILE_ID,
          [](Projectile* projectile, kvo::zeph::Boss* boss, kvo::zeph::Character* character) {
              return ProjectileController::Start<PirateTentacleShotController>(projectile, boss, character);
          },
          true),
      m_IntensityVO(std::move(record)) {
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_PIRATE_TENTACLE_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

}  // namespace kvo::zeph
