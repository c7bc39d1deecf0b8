#pragma once
// Base of the boss's deaths. On its own: pre-dying, dying after a while, dead after another, then
// complete.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossBaseDeathCommand : public BossBaseCommand {
public:
    static constexpr float DYING_DELAY = 1.0f;
    static constexpr float DEATH_DELAY = 1.5f;

protected:
    void ExecuteActual() override;

private:
    void HandleDyingDelayComplete();
};

}  // namespace kvo::zeph
