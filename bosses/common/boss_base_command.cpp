#include "bosses/common/boss_base_command.hpp"

#include <utility>

#include "actors/boss.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

BossBaseCommand::BossBaseCommand() {
    if (GameDataManager* registry = GameDataManager::Instance()) m_Boss = registry->Boss;
}

BossBaseCommand::~BossBaseCommand() = default;

void BossBaseCommand::Wait(float duration, Callback onComplete) {
    StopWait();
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    if (!timer) return;
    m_WaitDuration = duration;
    m_ElapsedWaitTime = 0.0f;
    m_OnWaitComplete = std::move(onComplete);
    timer->OnDeltaTime.add(this, &BossBaseCommand::HandleWaitDeltaTime);
    m_IsWaiting = true;
}

void BossBaseCommand::HandleWaitDeltaTime(float deltaTime) {
    m_ElapsedWaitTime += deltaTime;
    if (m_ElapsedWaitTime < m_WaitDuration) return;
    // The callback may complete and dispose this command.
    std::shared_ptr<AbstractCommand> self = KeepAlive();
    Callback callback = std::move(m_OnWaitComplete);
    StopWait();
    if (callback) callback();
}

void BossBaseCommand::StopWait() {
    if (!m_IsWaiting) return;
    m_IsWaiting = false;
    m_OnWaitComplete = nullptr;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &BossBaseCommand::HandleWaitDeltaTime);
}

void BossBaseCommand::DisposeSelf() {
    StopWait();
    OnShouldAddActor.clear();
    m_Boss = nullptr;
    AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
