#pragma once
// Base of the boss's entrances. On its own it puts the boss on the track, waits and completes.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossBaseEntranceCommand : public BossBaseCommand {
public:
    static constexpr float PLAIN_ENTRANCE_DURATION = 2.0f;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
