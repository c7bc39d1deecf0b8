#pragma once
// Base of every boss behaviour: a one-shot command bound to the run's boss, with the event that
// hands the actors it creates to the world and a wait counted on the run clock.
#include <functional>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AbstractActor;
class Boss;

class BossBaseCommand : public velmo::AbstractCommand {
public:
    using Callback = std::function<void()>;

    // Binds the run's boss (GameDataManager::Instance()->Boss; none when there is no run).
    BossBaseCommand();
    ~BossBaseCommand() override;

    // Every actor the command creates; whoever runs the command adds it to the world.
    platform::Event<AbstractActor*> OnShouldAddActor;

    kvo::zeph::Boss* Boss() const { return m_Boss.get(); }

protected:
    // Calls onComplete once `duration` seconds of run time have passed, at the earliest on the
    // next tick. A second wait replaces the first.
    void Wait(float duration, Callback onComplete);
    void DisposeSelf() override;

private:
    void HandleWaitDeltaTime(float deltaTime);
    void StopWait();

    platform::Ref<kvo::zeph::Boss> m_Boss;
    float m_ElapsedWaitTime = 0.0f;
    float m_WaitDuration = 0.0f;
    Callback m_OnWaitComplete;
    bool m_IsWaiting = false;
};

}  // namespace kvo::zeph
