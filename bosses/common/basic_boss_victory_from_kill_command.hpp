#pragma once
// The victory of a boss whose world has none of its own yet: with the loss prompt open the boss
// wins at once and the prompt's cards start a moment later.
#include "bosses/common/boss_base_victory_from_kill_command.hpp"

namespace kvo::zeph {

class BasicBossVictoryFromKillCommand : public BossBaseVictoryFromKillCommand {
public:
    static constexpr float END_WAIT_DURATION = 0.5f;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
