#include "framework/delayed/update_handle_event_pump.hpp"

#include <utility>

#include "platform/core/time.hpp"

namespace velmo {

void UpdateHandleEventPump::CallNextFrame(std::function<void()> callback, uint32_t frame) {
    NextFrameCall* call = nullptr;
    if (!m_SpareNextFrameCalls.empty()) {
        call = m_SpareNextFrameCalls.back();
        m_SpareNextFrameCalls.pop_back();
    } else {
        m_NextFrameCalls.push_back(std::make_unique<NextFrameCall>());
        call = m_NextFrameCalls.back().get();
        call->pump = this;
    }
    call->callback = std::move(callback);
    call->frame = frame;
    OnUpdate.add(call, &NextFrameCall::HandleUpdate);
}

void UpdateHandleEventPump::NextFrameCall::HandleUpdate() {
    if (int64_t(uint32_t(platform::Time::frame())) - int64_t(frame) < 1) return;
    // The record is free again before the callback runs, which may schedule the next call.
    pump->OnUpdate.remove(this, &NextFrameCall::HandleUpdate);
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    pump->m_SpareNextFrameCalls.push_back(this);
    if (run) run();
}

}  // namespace velmo
