#pragma once
// The beaten boss running away on a numbered stage that is not the player's final act: the
// character lets go of its weapon, the boss backs off to 15 units behind it, faces it angrily and
// plays its runaway; at the animation's slow-down the boss and then the character come to a stop,
// and at its end the boss turns round and races off, 100 units behind the character 5 s later,
// when the command completes. It listens to the boss's events from its construction on.
#include "bosses/common/boss_base_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class BossEventActions;
class CameraRig;
class Character;
class GameDataManager;

class BossRunawayCommand : public BossBaseCommand {
public:
    static constexpr const char* CITY_RUNAWAY_SFX = "BrimbleRunAwayRev.asset";
    static constexpr float BACK_OFF_DISTANCE = 15.0f;
    static constexpr float BACK_OFF_SPEED = 5.0f;
    static constexpr float SLOW_DOWN_DURATION = 0.5f;
    static constexpr float RUN_OFF_DISTANCE = 100.0f;
    static constexpr float RUN_OFF_DURATION = 5.0f;

    BossRunawayCommand();
    ~BossRunawayCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnMoveComplete();
    void HandleOnBossRunawaySlowDown();
    void HandleOnBossRunawayComplete();
    void DisposeSpeedSequence();

    kvo::zeph::GameDataManager* m_GameDataManager = nullptr;
    platform::Ref<kvo::zeph::CameraRig> m_CameraRig;
    platform::Ref<kvo::zeph::Character> m_Character;
    platform::tween::Sequence m_SpeedSequence;
    platform::Ref<BossEventActions> m_Relay;
};

}  // namespace kvo::zeph
