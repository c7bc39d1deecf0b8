#include "run/timing/game_timer.hpp"

#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"
#include "run/timing/delayed_game_timer_call.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<GameTimer> s_Instance;
uint32_t s_CallID = 0;
}  // namespace

PLATFORM_RESET_HOOK(kvoZephGameTimer) {
    s_Instance.reset();
    s_CallID = 0;
}

std::shared_ptr<GameTimer> GameTimer::Instance() {
    return s_Instance;
}

void GameTimer::CreateInstance() {
    if (s_Instance) {
        platform::log::error("A GameTimer instance already exists");
        return;
    }
    // Ids count per clock, so every run hands out the same ids.
    s_CallID = 0;
    s_Instance = std::shared_ptr<GameTimer>(new GameTimer());
}

uint32_t GameTimer::GetNextCallID() {
    s_CallID = s_CallID == 4294967295u ? FIRST_CALL_ID : s_CallID + 1u;
    return s_CallID;
}

GameTimer::GameTimer() : m_UpdateHandle(velmo::UpdateHandle::Create(UPDATE_HANDLE_NAME)) {}

GameTimer::~GameTimer() = default;

void GameTimer::Start() {
    if (m_IsStarted || IsDisposed()) return;
    m_IsStarted = true;
    m_UpdateHandle->OnUpdate.add(this, &GameTimer::HandleUpdate);
}

void GameTimer::HandleUpdate() {
    // A subscriber may dispose the clock during the raise.
    std::shared_ptr<GameTimer> self = weak_from_this().lock();
    OnDeltaTime.raiseIfAny(platform::Time::delta() * m_DeltaTimeModifier);
}

void GameTimer::SetDeltaTimeModifier(float value) {
    if (value == m_DeltaTimeModifier) return;
    m_DeltaTimeModifier = value;
    DeltaTimeManager::Instance()->UpdateAnimationDeltaTime(value);
}

uint32_t GameTimer::CallLaterSeconds(float seconds, Callback callback) {
    if (IsDisposed()) return UNSET_CALL_ID;
    const uint32_t id = GetNextCallID();
    // The call subscribes itself at the end of OnDeltaTime.
    m_ActiveDC[id] = std::make_shared<DelayedGameTimerCall>(seconds, std::move(callback), id);
    return id;
}

void GameTimer::CancelCall(uint32_t id) {
    if (IsDisposed()) return;
    auto it = m_ActiveDC.find(id);
    if (it == m_ActiveDC.end()) return;
    std::shared_ptr<DelayedGameTimerCall> call = it->second;
    call->Cancel();
}

void GameTimer::CancelAll() {
    std::map<uint32_t, std::shared_ptr<DelayedGameTimerCall>> calls = std::move(m_ActiveDC);
    m_ActiveDC.clear();
    for (auto& [id, call] : calls) call->Dispose();
}

void GameTimer::Dispose() {
    // Clearing Instance may release the last reference while disposing.
    std::shared_ptr<GameTimer> self = weak_from_this().lock();
    velmo::VAbstractDisposable::Dispose();
}

void GameTimer::DisposeSelf() {
    CancelAll();
    if (m_UpdateHandle) {
        m_UpdateHandle->OnUpdate.remove(this, &GameTimer::HandleUpdate);
        m_UpdateHandle->Dispose();
        m_UpdateHandle.reset();
    }
    OnDeltaTime.clear();
    if (s_Instance.get() == this) s_Instance.reset();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
