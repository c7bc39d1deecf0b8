/*
 * Calls CharacterDeathByBoss when there is a boss, then completes within the same call.
 */
#include "bosses/common/boss_base_victory_from_kill_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BossBaseVictoryFromKillCommand::ExecuteActual() {
    if (kvo::zeph::Boss* boss = Boss()) boss->CharacterDeathByBoss();
    CompleteCommand();
}

}  // namespace kvo::zeph
