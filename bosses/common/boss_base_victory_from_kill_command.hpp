#pragma once
// Base of the boss's victories after it killed the character. On its own the boss wins at once
// and the command completes.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossBaseVictoryFromKillCommand : public BossBaseCommand {
protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
