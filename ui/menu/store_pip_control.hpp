#pragma once
// The pip on the main menu's store button: shown while a free reward can be claimed in the store,
// checked when the control is enabled and then once a second.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform {
class Object;
}

namespace kvo::zeph {

class StorePipControl : public platform::Component {
public:
    static constexpr float REFRESH_INTERVAL = 1.0f;

    StorePipControl() : platform::Component(platform::Hooks::Update) {}

    // Set in the template.
    platform::Ref<platform::Object> m_PipRoot;

    void Refresh();

    void onEnable() override { Refresh(); }
    void onUpdate() override;

private:
    float m_NextRefresh = 0.0f;
};

}  // namespace kvo::zeph
