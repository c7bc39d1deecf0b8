#pragma once
// The boss leaving play: it falls back, raises OnBossPlayOutComplete as it jumps out of sight and
// completes once it is gone.
#include "bosses/common/boss_base_command.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class BossExitCommand : public BossBaseCommand {
public:
    static constexpr float FALL_BACK_DURATION = 1.0f;
    static constexpr float JUMP_OUT_DURATION = 0.8f;

    platform::Event<> OnBossPlayOutComplete;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleFallBackComplete();
};

}  // namespace kvo::zeph
