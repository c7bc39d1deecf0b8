#pragma once
// The Pirate boss's death: it turns away as its death starts, "Lose" at 0.75 speed with its angry
// face, a slow-down of 2.5 s and 1.5 s after the death animation.
#include "bosses/common/boss_staged_death_command.hpp"

namespace kvo::zeph {

class PirateDeathCommand : public BossStagedDeathCommand {
public:
    static constexpr float DEATH_START_YAW = -24.0f;

    PirateDeathCommand();

protected:
    void HandleOnDeathStart() override;
};

}  // namespace kvo::zeph
