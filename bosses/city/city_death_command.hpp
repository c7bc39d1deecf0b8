#pragma once
// The City boss's death: it drops back with stars over its head, shakes itself in three turns and
// loses; at the slow-down it brakes to a stop and the character coasts to one a little later.
#include "bosses/common/boss_staged_death_command.hpp"

namespace kvo::zeph {

class CityDeathCommand : public BossStagedDeathCommand {
public:
    static constexpr const char* DEATH_SFX = "BrimbleDeath.asset";
    static constexpr float DEATH_DISTANCE = 20.0f;
    static constexpr float DEATH_SPEED = 7.0f;
    static constexpr float SHAKE_TURN_DEGREES = 20.0f;
    static constexpr float SHAKE_TURN_SPEED_MULTIPLIER = 2.0f;
    static constexpr float LOSE_ANIMATION_SPEED = 0.6f;
    static constexpr float BOSS_STOP_DURATION = 0.3f;
    static constexpr float COMPLETE_DELAY = 3.0f;

    CityDeathCommand();

protected:
    void HandleOnDeathSlowDown() override;
    // Its own turns end in "Lose", not the drop back.
    void HandleOnGetAngryComplete() override;
};

}  // namespace kvo::zeph
