#pragma once
// The one engine component that forwards frame, late and fixed updates to every update handle.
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
    void onLateUpdate() override { OnLateUpdate.raiseIfAny(); }
    void onFixedUpdate() override { OnFixedUpdate.raiseIfAny(); }

protected:
    void DisposeSelf() override {
        OnFixedUpdate.clear();
        OnLateUpdate.clear();
        OnUpdate.clear();
        VBehaviour::DisposeSelf();
    }
};

}  // namespace velmo
