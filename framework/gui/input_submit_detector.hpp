#pragma once
// Raises OnSubmit one frame after the Return or keypad Enter key is released, or after an input
// field under its scope notices a line break or a finished on-screen keyboard. Several submits
// noticed before the notification runs give one notification.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace platform::ui {
class InputField;
struct TouchKeyboard;
}  // namespace platform::ui

namespace velmo {
class UpdateHandle;
}

namespace velmo::gui::input {

class InputSubmitDetector : public VBehaviour {
public:
    static constexpr const char* UPDATE_HANDLE_NAME = "InputSubmitDetector_UpdateHandle";
    static constexpr char EMPTY_CHAR = '\0';
    static constexpr std::array<char, 2> LINE_BREAKS = {'\n', '\r'};

    InputSubmitDetector();
    ~InputSubmitDetector() override;

    // Sender: the detector; empty event data.
    EventHandler OnSubmit;

    platform::Transform* Scope() const { return m_Scope.get(); }
    // Only stores the scope: attaching and detaching one has no further effect.
    void SetScope(platform::Transform* scope);

    // Adds (removes) the line-break check on every input field under the scope, inactive ones too.
    void TrackLinebreakChar();
    void UnTrackLinebreakChar();
    // The check: a line break closes the keyboard, defers a submit and is not inserted.
    char HandleInputOnValidateInput(const std::string& input, int charIndex, char addedChar);
    // Deactivates the open on-screen keyboard of the first input field under the scope that has one.
    void CloseKeyboard();
    // Defers a submit when an open on-screen keyboard under the scope reports done (not cancelled).
    void CheckInputsForKeyboardSubmit();
    // Return or keypad Enter released this frame.
    static bool IsEnterKeyPressed();

    void onCreate() override;
    void onUpdate() override;

protected:
    void DisposeSelf() override;

private:
    using KeyboardAccess = platform::ui::TouchKeyboard& (platform::ui::InputField::*)();

    void DeferNotifySubmit();
    void NotifySubmit();

    platform::Ref<platform::Transform> m_Scope;
    KeyboardAccess m_InputKeyboardField = nullptr;
    std::shared_ptr<UpdateHandle> m_Update;
    uint32_t m_DeferNotifySubmitID = 0;
};

}  // namespace velmo::gui::input
