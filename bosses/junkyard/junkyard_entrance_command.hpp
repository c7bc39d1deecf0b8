#pragma once
// The Junkyard boss's entrance: the shared one.
#include "bosses/common/boss_base_entrance_command.hpp"

namespace kvo::zeph {

class JunkyardEntranceCommand : public BossBaseEntranceCommand {
protected:
    void DisposeSelf() override { BossBaseEntranceCommand::DisposeSelf(); }
};

}  // namespace kvo::zeph
