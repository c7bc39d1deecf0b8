#include "bosses/library/library_victory_from_kill_command.hpp"

#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

LibraryVictoryFromKillCommand::LibraryVictoryFromKillCommand()
    : BossStagedVictoryFromKillCommand({.SlowToHaltDuration = SLOW_TO_HALT_DURATION,
                                        .BossOffsetToSyncAnimations = BOSS_OFFSET_TO_SYNC_ANIMATIONS,
                                        .CharacterDeathTrigger = CHARACTER_DEATH_TRIGGER,
                                        .KillAfterSlide = true,
                                        .ShakeWhenThrown = true,
                                        .Face = BossAnimationConstants::TRIGGER_FACE_ANGRY_FACE}) {}

}  // namespace kvo::zeph
