/*
 * Runs a random countdown on the shared game clock. A restart draws a time and subscribes to the
 * clock's ticks; each tick subtracts its delta until the time runs out, when the timer
 * unsubscribes and raises OnExpire. NaN in the time field marks a stopped or never started timer.
 */
#include "run/spawning/spawn_timer.hpp"

#include <cmath>
#include <limits>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/random.hpp"
#include "run/definitions/spawn_timer_definition.hpp"
#include "run/timing/game_timer.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

SpawnTimer::SpawnTimer(const SpawnTimerDefinition& definition, float multiplier, float luckBonus)
    : m_Timer(std::numeric_limits<float>::quiet_NaN()) {
    // With a LuckScale of 0.1 and a luckBonus of 2 the factor is 0.81, so a bound of 10 seconds
    // becomes 8.1 at multiplier 1.
    const float luck = QuantityUtil::GetScaledValue(1.0f, 0.0f, definition.LuckScale, luckBonus);
    m_MinTime = definition.MinTime * multiplier * luck;
    m_MaxTime = definition.MaxTime * multiplier * luck;
}

SpawnTimer::SpawnTimer(float time)
    : m_MinTime(time), m_MaxTime(time), m_Timer(std::numeric_limits<float>::quiet_NaN()) {}

SpawnTimer::~SpawnTimer() {
    Detach();
}

void SpawnTimer::Restart() {
    m_WillRestartNextFrame = false;
    m_Timer = platform::random().range(m_MinTime, m_MaxTime);
    Attach();
}

void SpawnTimer::RestartNextFrame() {
    if (m_WillRestartNextFrame) return;
    m_WillRestartNextFrame = true;
    velmo::UpdateHandle::CallNextFrame([token = lifeToken(), this] {
        // The timer may be gone or disposed by the next frame, and a direct Restart in between
        // clears the flag, which turns this call into a no-op.
        if (!platform::isLive(token) || IsDisposed() || !m_WillRestartNextFrame) return;
        Restart();
    });
}

void SpawnTimer::Stop() {
    m_Timer = std::numeric_limits<float>::quiet_NaN();
    Detach();
}

bool SpawnTimer::HasExpired() const {
    return !std::isnan(m_Timer) && m_Timer <= 0.0f;
}

void SpawnTimer::Attach() {
    if (m_IsCountingDown) return;
    std::shared_ptr<GameTimer> clock = GameTimer::Instance();
    if (!clock) return;
    clock->OnDeltaTime.add(this, &SpawnTimer::HandleDeltaTime);
    m_Clock = clock;
    m_IsCountingDown = true;
}

void SpawnTimer::Detach() {
    if (!m_IsCountingDown) return;
    m_IsCountingDown = false;
    if (std::shared_ptr<GameTimer> clock = m_Clock.lock())
        clock->OnDeltaTime.remove(this, &SpawnTimer::HandleDeltaTime);
    m_Clock.reset();
}

void SpawnTimer::HandleDeltaTime(float deltaTime) {
    m_Timer -= deltaTime;
    if (m_Timer > 0.0f) return;
    // Detaching comes first so that a handler may call Restart; in the reverse order the new
    // countdown would be detached as soon as the handler returned.
    Detach();
    OnExpire.raiseIfAny();
}

void SpawnTimer::DisposeSelf() {
    Detach();
    m_WillRestartNextFrame = false;
    OnExpire.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
