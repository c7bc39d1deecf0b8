#pragma once
// The boss coming back to life on a nightmare stage. On its own it waits and completes; the
// director then resets the boss.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossResurrectionCommand : public BossBaseCommand {
public:
    static constexpr float RESURRECTION_DURATION = 2.0f;

protected:
    void ExecuteActual() override {
        Wait(RESURRECTION_DURATION, [this] { CompleteCommand(); });
    }
};

}  // namespace kvo::zeph
