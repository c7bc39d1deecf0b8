/*
 * Tells the boss that it killed the character, then shows the game over after a wait.
 */
#include "bosses/common/basic_boss_victory_from_kill_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BasicBossVictoryFromKillCommand::ExecuteActual() {
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    BossBaseVictoryFromKillCommand::ExecuteActual();
    // The base call may already have ended the command; the boss is then left alone.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    if (kvo::zeph::Boss* boss = Boss()) boss->CharacterDeathByBoss();
    if (State() == velmo::CommandStateEnum::EXECUTING) Wait(END_WAIT_DURATION, [this] { ShowGameOver(); });
}

}  // namespace kvo::zeph
