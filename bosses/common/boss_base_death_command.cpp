#include "bosses/common/boss_base_death_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BossBaseDeathCommand::ExecuteActual() {
    if (kvo::zeph::Boss* boss = Boss()) boss->PreDeathByCharacter();
    Wait(DYING_DELAY, [this] { HandleDyingDelayComplete(); });
}

void BossBaseDeathCommand::HandleDyingDelayComplete() {
    if (kvo::zeph::Boss* boss = Boss()) boss->DeathByCharacter();
    Wait(DEATH_DELAY, [this] {
        if (kvo::zeph::Boss* boss = Boss()) boss->Death();
        CompleteCommand();
    });
}

}  // namespace kvo::zeph
