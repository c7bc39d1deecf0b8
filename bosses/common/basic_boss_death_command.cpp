/*
 * Starts the boss's dying, fires its lose trigger and finishes once the end of the death is
 * reported.
 */
#include "bosses/common/basic_boss_death_command.hpp"

#include "actors/boss.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "run/constants/boss_animation_constants.hpp"

namespace kvo::zeph {

void BasicBossDeathCommand::ExecuteActual() {
    BossBaseDeathCommand::ExecuteActual();
    kvo::zeph::Boss* boss = Boss();
    // Without a boss no clip could report its end, so the command completes at once.
    if (!boss) {
        CompleteCommand();
        return;
    }
    boss->PreDeathByCharacter();
    boss->DeathByCharacter();
    BossCommandActions::SetTrigger(boss, BossAnimationConstants::TRIGGER_LOSE);
}

void BasicBossDeathCommand::HandleOnDeathComplete() {
    // A report that arrives outside execution is ignored.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    if (kvo::zeph::Boss* boss = Boss()) boss->Death();
    Wait(WAIT_AFTER_DEATH, [this] { CompleteCommand(); });
}

}  // namespace kvo::zeph
