#pragma once
// The boss leaving play for an obstacle phase, for every world: it faces straight ahead, plays
// the anger of the leg it is about to reach and falls back 6 units past its projectile range; the
// camera then frames the obstacle phase, the boss changes range (OnBossPlayOutComplete: it is out
// of play) and jumps out of sight, and the command completes when it is gone.
#include <cstdint>
#include <string>

#include "bosses/common/boss_base_command.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class BossEventActions;
enum class BossAngerState : int32_t;

class BossExitCommand : public BossBaseCommand {
public:
    static constexpr float FALL_BACK_BEYOND_RANGE = 6.0f;
    static constexpr float FALL_BACK_SPEED = 5.0f;
    static constexpr float JUMP_HEIGHT = 35.0f;
    static constexpr float JUMP_DURATION = 0.8f;

    BossExitCommand();
    ~BossExitCommand() override;

    // The anger animation the exit plays from an anger: that of the anger the boss reaches next.
    static std::string ExitTriggerFor(BossAngerState anger);

    platform::Event<> OnBossPlayOutComplete;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleOnMoveComplete();
    void HandleOnBossRangeChangeStart();
    void DisposeJumpSequence();
    void UnsubscribeRangeChange();

    std::string m_ExitTrigger;
    platform::tween::Sequence m_BossJumpSequence;
    platform::Ref<BossEventActions> m_RangeChangeRelay;
};

}  // namespace kvo::zeph
