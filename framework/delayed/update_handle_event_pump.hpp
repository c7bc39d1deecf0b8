#pragma once
// The one engine component that forwards frame, late and fixed updates to every update handle.
#include <algorithm>
#include <memory>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"

namespace velmo {

class UpdateHandle;

class UpdateHandleEventPump : public VBehaviour {
public:
    static constexpr const char* EVENT_PUMP_NAME = "[Update Handle - Event Pump]";

    UpdateHandleEventPump()
        : VBehaviour(platform::Hooks::Update | platform::Hooks::Late | platform::Hooks::Fixed) {}

    platform::Event<> OnFixedUpdate;
    platform::Event<> OnLateUpdate;
    platform::Event<> OnUpdate;

    void onUpdate() override { OnUpdate.raiseIfAny(); }
    void onLateUpdate() override { OnLateUpdate.raiseIfAny(); }
    void onFixedUpdate() override { OnFixedUpdate.raiseIfAny(); }

    // Keeps a temporary handle alive while this pump serves it; with the pump it is dropped, and
    // its pending calls with it.
    void Hold(std::shared_ptr<UpdateHandle> handle) { m_HeldHandles.push_back(std::move(handle)); }
    void Release(const UpdateHandle* handle) {
        std::erase_if(m_HeldHandles,
                      [handle](const std::shared_ptr<UpdateHandle>& h) { return h.get() == handle; });
    }
    size_t HeldHandleCount() const { return m_HeldHandles.size(); }

protected:
    void DisposeSelf() override {
        OnFixedUpdate.clear();
        OnLateUpdate.clear();
        OnUpdate.clear();
        auto held = std::move(m_HeldHandles);
        m_HeldHandles.clear();
        held.clear();
        VBehaviour::DisposeSelf();
    }

private:
    std::vector<std::shared_ptr<UpdateHandle>> m_HeldHandles;
};

}  // namespace velmo
