#pragma once
// The boss dropping into play, for every world: 2.5 s after it starts, the boss is lifted high
// above the track 5 units behind the character; the camera frames the fight and the boss drops
// to the ground at one speed in 0.6 s (a strong shake on the way), lands with its world's cue,
// plays the anger of its current leg and, when that ends, falls back to its projectile range.
#include <cstdint>
#include <string>

#include "bosses/common/boss_base_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/boss_type.hpp"

namespace kvo::zeph {

class BossEventActions;
enum class BossAngerState : int32_t;

class BossBaseEntranceCommand : public BossBaseCommand {
public:
    static constexpr float WAIT_BEFORE_FALL = 2.5f;
    static constexpr float FALL_DELAY = 0.01f;
    static constexpr float FALL_START_HEIGHT = 35.0f;
    static constexpr float FALL_START_DISTANCE = 5.0f;
    static constexpr float PAUSE_BEFORE_DROP = 0.6f;
    static constexpr float SHAKE_HEIGHT = 9.0f;
    static constexpr float DROP_TO_SHAKE_DURATION = 0.445714f;
    static constexpr float SHAKE_TO_GROUND_DURATION = 0.154286f;
    static constexpr float MOVE_BACK_SPEED = 6.0f;

    BossBaseEntranceCommand();
    ~BossBaseEntranceCommand() override;

    // The landing cue of a boss type; a type outside the four throws std::invalid_argument
    // naming it.
    static const char* LandingCueFor(BossType type);
    // The anger animation the entrance plays at an anger; empty outside the three.
    static std::string EntranceTriggerFor(BossAngerState anger);

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleFallStart();
    void HandleFall();
    void HandleLanding();
    void HandleOnBossGetAngryComplete();
    void DisposeFallSequence();
    void UnsubscribeAnger();

    platform::tween::Sequence m_BossFallSequence;
    uint32_t m_TimerID = 0;
    platform::Ref<BossEventActions> m_AngerRelay;
};

}  // namespace kvo::zeph
