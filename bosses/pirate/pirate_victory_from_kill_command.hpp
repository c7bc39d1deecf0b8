#pragma once
// The Pirate boss's victory after it killed the character: the kill starts at once while the
// character slides to the middle over 0.5 s.
#include "bosses/common/boss_staged_victory_from_kill_command.hpp"

namespace kvo::zeph {

class PirateVictoryFromKillCommand : public BossStagedVictoryFromKillCommand {
public:
    static constexpr float SLOW_TO_HALT_DURATION = 0.5f;
    static constexpr float BOSS_OFFSET_TO_SYNC_ANIMATIONS = 8.206f;
    static constexpr const char* CHARACTER_DEATH_TRIGGER = "Lose_PirateBoss";

    PirateVictoryFromKillCommand();
};

}  // namespace kvo::zeph
