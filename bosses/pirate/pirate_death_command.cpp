#include "bosses/pirate/pirate_death_command.hpp"

#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

PirateDeathCommand::PirateDeathCommand()
    : BossStagedDeathCommand({.AnimationSpeed = 0.75f,
                              .BossSlowDownDuration = 2.5f,
                              .CompleteWait = 1.5f,
                              .DyingFace = BossAnimationConstants::TRIGGER_FACE_ANGRY_FACE,
                              .SlowDownEase = std::nullopt}) {}

void PirateDeathCommand::HandleOnDeathStart() {
    Orient(DEATH_START_YAW, Ease::InOutQuad);
}

}  // namespace kvo::zeph
