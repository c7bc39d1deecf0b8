#include "bosses/common/boss_runaway_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BossRunawayCommand::ExecuteActual() {
    if (kvo::zeph::Boss* boss = Boss()) boss->PreDeathByCharacter();
    Wait(RUNAWAY_DURATION, [this] { CompleteCommand(); });
}

}  // namespace kvo::zeph
