#pragma once
// The Library boss's victory after it killed the character: the character slides to the middle over
// 2 s before the kill, and the camera shakes when it is thrown.
#include "bosses/common/boss_staged_victory_from_kill_command.hpp"

namespace kvo::zeph {

class LibraryVictoryFromKillCommand : public BossStagedVictoryFromKillCommand {
public:
    static constexpr float SLOW_TO_HALT_DURATION = 2.0f;
    static constexpr float BOSS_OFFSET_TO_SYNC_ANIMATIONS = 3.5f;
    static constexpr const char* CHARACTER_DEATH_TRIGGER = "Lose_LibraryBoss";

    LibraryVictoryFromKillCommand();
};

}  // namespace kvo::zeph
