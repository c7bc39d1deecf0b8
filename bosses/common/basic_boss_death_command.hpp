#pragma once
// The death of a boss whose world has no death of its own yet: the boss starts dying, plays its
// "Lose" clip, is dead when the clip reports its end and the command completes a moment later.
#include "bosses/common/boss_base_death_command.hpp"

namespace kvo::zeph {

class BasicBossDeathCommand : public BossBaseDeathCommand {
public:
    static constexpr float WAIT_AFTER_DEATH = 1.5f;

protected:
    void ExecuteActual() override;
    void HandleOnDeathComplete() override;
};

}  // namespace kvo::zeph
