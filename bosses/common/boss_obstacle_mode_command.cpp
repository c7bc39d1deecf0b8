#include "bosses/common/boss_obstacle_mode_command.hpp"

#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void BossObstacleModeCommand::ExecuteActual() {
    m_Elapsed = 0.0f;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &BossObstacleModeCommand::HandleDeltaTime);
        m_IsSubscribed = true;
    }
}

void BossObstacleModeCommand::ToggleObstacleModeExecution(bool isExecuting) {
    m_IsPaused = !isExecuting;
}

void BossObstacleModeCommand::HandleDeltaTime(float deltaTime) {
    if (m_IsPaused) return;
    m_Elapsed += deltaTime;
    if (m_Elapsed < PLAIN_OBSTACLE_MODE_DURATION) return;
    Unsubscribe();
    CompleteCommand();
}

void BossObstacleModeCommand::Unsubscribe() {
    if (!m_IsSubscribed) return;
    m_IsSubscribed = false;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossObstacleModeCommand::HandleDeltaTime);
}

void BossObstacleModeCommand::DisposeSelf() {
    Unsubscribe();
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
