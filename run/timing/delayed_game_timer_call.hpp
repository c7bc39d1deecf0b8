#pragma once
// One pending call of the run clock: counts scaled seconds on OnDeltaTime and fires once.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class GameTimer;

class DelayedGameTimerCall : public velmo::VAbstractDisposable,
                             public std::enable_shared_from_this<DelayedGameTimerCall> {
public:
    using Callback = std::function<void()>;

    // Subscribes to OnDeltaTime of the current GameTimer::Instance().
    DelayedGameTimerCall(float targetTime, Callback callback, uint32_t id);
    ~DelayedGameTimerCall() override;

    const uint32_t ID;

    // Unsubscribes from the clock and leaves its pending map; the callback is dropped either way.
    void Cancel();

protected:
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);

    float m_ElapsedTime = 0.0f;
    float m_TargetTime;
    Callback m_Callback;
    std::weak_ptr<GameTimer> m_Timer;
};

}  // namespace kvo::zeph
