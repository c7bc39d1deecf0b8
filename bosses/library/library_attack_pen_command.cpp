/*
 * Configures the shared wave slam attack with the pen's projectile, wave controller, numbers and
 * animation triggers; the flow itself runs in the base class.
 */
#include "bosses/library/library_attack_pen_command.hpp"

#include <utility>

#include "bosses/library/library_pen_wave_controller.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

LibraryAttackPenCommand::LibraryAttackPenCommand(AttackIntensity intensity)
    : LibraryAttackPenCommand(std::make_shared<LibraryAttackPenIntensityVO>(intensity)) {}

LibraryAttackPenCommand::LibraryAttackPenCommand(std::shared_ptr<LibraryAttackPenIntensityVO> record)
    : WaveSlamAttackCommand(
          record->Intensity(), record, PROJECTILE_ID,
          [](Projectile* projectile, kvo::zeph::Boss* boss, kvo::zeph::Character* character) {
              return ProjectileController::Start<LibraryPenWaveController>(projectile, boss, character);
          },
          false),
      m_IntensityVO(std::move(record)) {
    // The record returns its telegraph loop length here, so changing that changes both.
    AttackLoopDuration = m_IntensityVO->AttackLoopDuration();
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_LIBRARY_SLASHING_START;
    // The attack starts with the same trigger that ends it, so the pen has no attack trigger of
    // its own.
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

}  // namespace kvo::zeph
