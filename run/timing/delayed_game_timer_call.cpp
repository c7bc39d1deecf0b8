#include "run/timing/delayed_game_timer_call.hpp"

#include <utility>

#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

DelayedGameTimerCall::DelayedGameTimerCall(float targetTime, Callback callback, uint32_t id)
    : ID(id), m_TargetTime(targetTime), m_Callback(std::move(callback)) {
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        m_Timer = timer;
        timer->OnDeltaTime.add(this, &DelayedGameTimerCall::HandleDeltaTime);
    }
}

DelayedGameTimerCall::~DelayedGameTimerCall() = default;

void DelayedGameTimerCall::HandleDeltaTime(float deltaTime) {
    if (!m_Callback) return;
    m_ElapsedTime += deltaTime;
    if (m_TargetTime > m_ElapsedTime) return;
    // Leaving the pending map may free this call; the callback runs last, once.
    std::shared_ptr<DelayedGameTimerCall> self = weak_from_this().lock();
    Callback callback = std::move(m_Callback);
    m_Callback = nullptr;
    Cancel();
    callback();
}

void DelayedGameTimerCall::Cancel() {
    std::shared_ptr<DelayedGameTimerCall> self = weak_from_this().lock();
    m_Callback = nullptr;
    // Only the clock this call was made on knows its id: a later clock may reuse it.
    if (std::shared_ptr<GameTimer> timer = m_Timer.lock()) {
        m_Timer.reset();
        timer->OnDeltaTime.remove(this, &DelayedGameTimerCall::HandleDeltaTime);
        auto it = timer->m_ActiveDC.find(ID);
        if (it != timer->m_ActiveDC.end() && it->second.get() == this) timer->m_ActiveDC.erase(it);
    }
}

void DelayedGameTimerCall::DisposeSelf() {
    Cancel();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
