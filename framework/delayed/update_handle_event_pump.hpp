#pragma once
// The one engine component that forwards frame, late and fixed updates to every update handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"

namespace velmo {

class UpdateHandleEventPump : public VBehaviour {
public:
    static constexpr const char* EVENT_PUMP_NAME = "[Update Handle - Event Pump]";

    UpdateHandleEventPump()
        : VBehaviour(platform::Hooks::Update | platform::Hooks::Late | platform::Hooks::Fixed) {}

    platform::Event<> OnFixedUpdate;
    platform::Event<> OnLateUpdate;
    platform::Event<> OnUpdate;

    void onUpdate() override { OnUpdate.raiseIfAny(); }
    // When the late (fixed) list holds only handles and none of their late (fixed) events has a
    // subscriber, the raise would call nothing: it is skipped.
    void onLateUpdate() override {
        if (m_LateSubscriptions == 0 && OnLateUpdate.count() == m_LateHandles) return;
        OnLateUpdate.raiseIfAny();
    }
    void onFixedUpdate() override {
        if (m_FixedSubscriptions == 0 && OnFixedUpdate.count() == m_FixedHandles) return;
        OnFixedUpdate.raiseIfAny();
    }

    // Runs the callback once, on the first update of a frame after `frame`, from the end of OnUpdate
    // as of now: where a handle made for it would run. Dropped unrun with the pump. The calls'
    // records are kept for later calls.
    void CallNextFrame(std::function<void()> callback, uint32_t frame);
    size_t PendingNextFrameCallCount() const {
        return m_NextFrameCalls.size() - m_SpareNextFrameCalls.size();
    }

protected:
    void DisposeSelf() override {
        OnFixedUpdate.clear();
        OnLateUpdate.clear();
        OnUpdate.clear();
        m_SpareNextFrameCalls.clear();
        auto calls = std::move(m_NextFrameCalls);
        m_NextFrameCalls.clear();
        calls.clear();
        VBehaviour::DisposeSelf();
    }

private:
    friend class UpdateHandle;

    // The handles' entries in OnLateUpdate and OnFixedUpdate, and the subscriptions their own late
    // and fixed events hold, as the handles report them.
    size_t m_LateHandles = 0;
    size_t m_FixedHandles = 0;
    int64_t m_LateSubscriptions = 0;
    int64_t m_FixedSubscriptions = 0;

    struct NextFrameCall : platform::Trackable {
        UpdateHandleEventPump* pump = nullptr;
        std::function<void()> callback;
        uint32_t frame = 0;
        void HandleUpdate();
    };

    std::vector<std::unique_ptr<NextFrameCall>> m_NextFrameCalls;
    std::vector<NextFrameCall*> m_SpareNextFrameCalls;
};

}  // namespace velmo
