#pragma once
// The run clock: raises the frame time scaled by its time modifier, and runs one-shot delayed
// calls in scaled seconds addressed by id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class DelayedGameTimerCall;

class GameTimer : public velmo::VAbstractDisposable, public std::enable_shared_from_this<GameTimer> {
public:
    static constexpr uint32_t UNSET_CALL_ID = 0;
    static constexpr uint32_t FIRST_CALL_ID = 1;
    static constexpr const char* UPDATE_HANDLE_NAME = "[Game Timer]";

    using Callback = std::function<void()>;

    // The current clock, or null.
    static std::shared_ptr<GameTimer> Instance();
    // Makes the clock and stores it in Instance; logs an error and keeps the existing one if any.
    // A new clock hands out call ids from FIRST_CALL_ID again.
    static void CreateInstance();

    ~GameTimer() override;

    // The scaled frame time in seconds, once every frame after Start.
    platform::Event<float> OnDeltaTime;

    // Hooks the clock to its update handle; later calls do nothing.
    void Start();

    float DeltaTimeModifier() const { return m_DeltaTimeModifier; }
    // A changed value is also passed to the DeltaTimeManager instance.
    void SetDeltaTimeModifier(float value);

    // Schedules a one-shot call after `seconds` of scaled time; UNSET_CALL_ID on a disposed clock.
    uint32_t CallLaterSeconds(float seconds, Callback callback);
    // Cancels a pending call without invoking it; unknown ids and a disposed clock are ignored.
    void CancelCall(uint32_t id);
    // Disposes every pending call and drops the call map.
    void CancelAll();

    bool IsCallPending(uint32_t id) const { return m_ActiveDC.count(id) != 0; }
    size_t PendingCallCount() const { return m_ActiveDC.size(); }

    void Dispose() override;

protected:
    void DisposeSelf() override;

private:
    friend class DelayedGameTimerCall;

    GameTimer();
    void HandleUpdate();
    static uint32_t GetNextCallID();

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    float m_DeltaTimeModifier = 1.0f;
    std::map<uint32_t, std::shared_ptr<DelayedGameTimerCall>> m_ActiveDC;
    bool m_IsStarted = false;
};

}  // namespace kvo::zeph
