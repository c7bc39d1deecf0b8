#include "bosses/pirate/pirate_victory_from_kill_command.hpp"

namespace kvo::zeph {

PirateVictoryFromKillCommand::PirateVictoryFromKillCommand()
    : BossStagedVictoryFromKillCommand({.SlowToHaltDuration = SLOW_TO_HALT_DURATION,
                                        .BossOffsetToSyncAnimations = BOSS_OFFSET_TO_SYNC_ANIMATIONS,
                                        .CharacterDeathTrigger = CHARACTER_DEATH_TRIGGER,
                                        .CameraOnBoss = true}) {}

}  // namespace kvo::zeph
