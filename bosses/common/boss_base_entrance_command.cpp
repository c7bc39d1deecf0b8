#include "bosses/common/boss_base_entrance_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BossBaseEntranceCommand::ExecuteActual() {
    if (kvo::zeph::Boss* boss = Boss()) boss->SetVirtualPositionY(0.0f);
    Wait(PLAIN_ENTRANCE_DURATION, [this] { CompleteCommand(); });
}

}  // namespace kvo::zeph
