#pragma once
// A random pickup interval on the run clock: restarted with a fresh time drawn between its
// minimum and maximum, it counts scaled seconds down and raises OnExpire once it runs out.
#include <cstdint>
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class GameTimer;
class SpawnTimerDefinition;

class SpawnTimer : public velmo::VAbstractDisposable {
public:
    // Minimum and maximum = the definition's times × multiplier × (1 − LuckScale)^luckBonus.
    SpawnTimer(const SpawnTimerDefinition& definition, float multiplier, float luckBonus);
    // Minimum = maximum = time.
    explicit SpawnTimer(float time);
    ~SpawnTimer() override;

    platform::Event<> OnExpire;

    // A new time in [minimum, maximum]; counts down on the run clock. A running countdown only
    // takes the new time, so the interval always runs at the clock's rate.
    void Restart();
    // Restarts on the next frame unless a restart is already pending there.
    void RestartNextFrame();
    // Never expired until restarted.
    void Stop();
    // The time is 0 or below (a stopped or never started timer has none).
    bool HasExpired() const;

    float MinTime() const { return m_MinTime; }
    float MaxTime() const { return m_MaxTime; }
    // Seconds left; NaN while stopped or never started.
    float TimeLeft() const { return m_Timer; }
    bool IsCountingDown() const { return m_IsCountingDown; }
    bool WillRestartNextFrame() const { return m_WillRestartNextFrame; }

protected:
    void DisposeSelf() override;

private:
    void Attach();
    void Detach();
    void HandleDeltaTime(float deltaTime);

    float m_MinTime = 0.0f;
    float m_MaxTime = 0.0f;
    float m_Timer;
    bool m_WillRestartNextFrame = false;
    bool m_IsCountingDown = false;
    std::weak_ptr<GameTimer> m_Clock;
};

}  // namespace kvo::zeph
