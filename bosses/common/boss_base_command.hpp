#pragma once
// Base of every boss behaviour: a one-shot command bound to the run's boss, with the event that
// hands the actors it creates to the world, and a wait, a move along the track and a turn, all on
// the run clock. Disposal stops them without raising their callbacks.
#include <functional>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class AbstractActor;
class Boss;

class BossBaseCommand : public velmo::AbstractCommand {
public:
    using Callback = std::function<void()>;
    using Ease = platform::tween::Ease;

    // Binds the run's boss (GameDataManager::Instance()->Boss; none when there is no run).
    BossBaseCommand();
    ~BossBaseCommand() override;

    // Every actor the command creates; whoever runs the command adds it to the world.
    platform::Event<AbstractActor*> OnShouldAddActor;

    kvo::zeph::Boss* Boss() const { return m_Boss.get(); }

    virtual void Pause() {}
    virtual void Resume() {}

    // The measure Orient turns at: both angles mapped with x -> x - 360 above 180, then the
    // absolute difference (170 to 190 counts 340, although the turn goes the short way).
    static float DetermineOrientDegreeDifference(float currentDegrees, float targetDegrees);

    // Resets every state-specific trigger of the boss's animator.
    void ResetStateSpecificTriggers();

protected:
    // Raises a std::logic_error: every concrete command overrides it.
    void ExecuteActual() override;

    // Calls onComplete once `duration` seconds of run time have passed, at the earliest on the
    // next tick. A second wait replaces the first.
    void Wait(float duration, Callback onComplete);

    // Tweens the boss's distance behind the character to the target. A speed that is not
    // positive throws std::invalid_argument. A second move replaces the first without raising
    // its callback.
    void Move(float targetVirtualZ, float virtualZSpeed, Ease ease, Callback onComplete = nullptr);
    void MoveOverTime(float targetVirtualZ, float duration, Ease ease, Callback onComplete = nullptr);

    // Turns the boss's orientation to the yaw (degrees) at its turning speed times speedMult,
    // the short way; a speed or multiplier that is not positive throws std::invalid_argument.
    void Orient(float yawAngle, Ease ease, Callback onComplete = nullptr);
    void Orient(float yawAngle, float speedMult, Ease ease, Callback onComplete = nullptr);
    void OrientOverTime(float yawAngle, float duration, Ease ease, Callback onComplete = nullptr);
    // Turns the orientation at once by yawAngle about its own up axis.
    void OrientImmediate(float yawAngle);

    // Subclasses release their own resources first and call this last.
    void DisposeSelf() override;

    // For tests and subclasses: whether each timed operation is running.
    bool IsWaiting() const { return m_IsWaiting; }
    bool IsMoving() const { return m_VirtualZMoveTweener.isActive(); }
    bool IsOrienting() const { return m_OrientTweener.isActive(); }

private:
    void HandleWaitDeltaTime(float deltaTime);
    void StopWait();
    void DisposeMove();
    void DisposeOrient();
    // Runs the stored callback of a finished tween with this command kept alive.
    void RaiseTweenCallback(Callback BossBaseCommand::*slot);

    platform::Ref<kvo::zeph::Boss> m_Boss;
    float m_ElapsedWaitTime = 0.0f;
    float m_WaitDuration = 0.0f;
    Callback m_OnWaitComplete;
    bool m_IsWaiting = false;
    platform::tween::Tween m_VirtualZMoveTweener;
    Callback m_OnMoveComplete;
    platform::tween::Tween m_OrientTweener;
    Callback m_OnOrientComplete;
};

}  // namespace kvo::zeph
