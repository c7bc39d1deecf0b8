#pragma once
// The City boss's death: it drops back with stars over its head, shakes itself in three turns and
// loses; at the slow-down it brakes to a stop and the character coasts to one a little later.
#include "bosses/common/boss_base_death_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class CameraRig;
class Character;

class CityDeathCommand : public BossBaseDeathCommand {
public:
    static constexpr const char* DEATH_SFX = "BrimbleDeath.asset";
    static constexpr float DEATH_DISTANCE = 20.0f;
    static constexpr float DEATH_SPEED = 7.0f;
    static constexpr float SHAKE_TURN_DEGREES = 20.0f;
    static constexpr float SHAKE_TURN_SPEED_MULTIPLIER = 2.0f;
    static constexpr float LOSE_ANIMATION_SPEED = 0.6f;
    static constexpr float BOSS_STOP_DURATION = 0.3f;
    static constexpr float CHARACTER_STOP_TIME = 2.5f;
    static constexpr float COMPLETE_DELAY = 3.0f;

protected:
    void ExecuteActual() override;
    void HandleOnDeathEyes() override;
    void HandleOnDeathSlowDown() override;
    void HandleOnDeathComplete() override;
    void DisposeSelf() override;

private:
    void HandleOnGetAngryComplete();
    void UnsubscribeGetAngry();
    void DisposeSpeedSequence();

    platform::Ref<kvo::zeph::CameraRig> m_CameraRig;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::tween::Sequence m_SpeedSequence;
    bool m_IsListeningToAnger = false;
};

}  // namespace kvo::zeph
