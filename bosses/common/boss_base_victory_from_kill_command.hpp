#pragma once
// Base of the boss's victories after it killed the character: its execution opens the game-over
// prompt as a loss. A world's victory calls it first, stages the kill and calls ShowGameOver when
// the kill has ended.
#include "bosses/common/boss_base_victory_command.hpp"

namespace kvo::zeph {

class BossBaseVictoryFromKillCommand : public BossBaseVictoryCommand {
protected:
    void ExecuteActual() override { PreloadGameOver(); }
};

}  // namespace kvo::zeph
