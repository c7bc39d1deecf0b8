#pragma once
// The boss running away after losing a numbered stage: it starts dying, waits and completes.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossRunawayCommand : public BossBaseCommand {
public:
    static constexpr float RUNAWAY_DURATION = 2.0f;

protected:
    void ExecuteActual() override;
};

}  // namespace kvo::zeph
