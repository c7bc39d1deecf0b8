#pragma once
// The obstacle phase while the boss is out of play. On its own it lasts a set run time, which
// stands still while its execution is paused, and completes.
#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class BossObstacleModeCommand : public BossBaseCommand {
public:
    static constexpr float PLAIN_OBSTACLE_MODE_DURATION = 3.0f;

    // Pauses (false) and resumes (true) the phase.
    void ToggleObstacleModeExecution(bool isExecuting);
    bool IsExecutionPaused() const { return m_IsPaused; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);
    void Unsubscribe();

    float m_Elapsed = 0.0f;
    bool m_IsPaused = false;
    bool m_IsSubscribed = false;
};

}  // namespace kvo::zeph
