#include "bosses/common/boss_exit_command.hpp"

#include "actors/boss.hpp"

namespace kvo::zeph {

void BossExitCommand::ExecuteActual() {
    Wait(FALL_BACK_DURATION, [this] { HandleFallBackComplete(); });
}

void BossExitCommand::HandleFallBackComplete() {
    OnBossPlayOutComplete.raise();
    if (IsDisposed()) return;
    Wait(JUMP_OUT_DURATION, [this] {
        if (kvo::zeph::Boss* boss = Boss()) boss->SetVirtualPositionY(Boss::BENCHED_VIRTUAL_Y);
        CompleteCommand();
    });
}

void BossExitCommand::DisposeSelf() {
    OnBossPlayOutComplete.clear();
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
