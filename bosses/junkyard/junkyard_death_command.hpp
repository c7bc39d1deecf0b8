#pragma once
// The Junkyard boss's death: it drops back to the middle with stars over its head and loses; at
// the slow-down it brakes to a stop and the character coasts to one a little later.
#include "bosses/common/boss_staged_death_command.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class JunkyardDeathCommand : public BossStagedDeathCommand {
public:
    static constexpr float DEATH_DISTANCE = 15.0f;
    static constexpr float DEATH_SPEED = 5.0f;
    static constexpr float CENTRE_DURATION = 0.5f;
    static constexpr float LOSE_ANIMATION_SPEED = 0.6f;
    static constexpr float SHAKE_DURATION = 1.0f;
    static constexpr float BOSS_STOP_DURATION = 0.5f;
    static constexpr float COMPLETE_DELAY = 2.0f;

    JunkyardDeathCommand();

protected:
    void ExecuteActual() override;
    void HandleOnDeathSlowDown() override;
    void DisposeSelf() override;

private:
    void DisposeXTween();

    platform::tween::Tween m_XTween;
};

}  // namespace kvo::zeph
