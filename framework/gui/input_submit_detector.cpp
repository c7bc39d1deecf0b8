#include "framework/gui/input_submit_detector.hpp"

#include <algorithm>

#include "framework/delayed/update_handle.hpp"
#include "framework/util/janitor.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/input_field.hpp"

namespace velmo::gui::input {

namespace {
std::vector<platform::ui::InputField*> FieldsUnder(platform::Transform* scope) {
    if (!scope) return {};
    return scope->object().getAllInChildren<platform::ui::InputField>(true);
}
}  // namespace

InputSubmitDetector::InputSubmitDetector() : VBehaviour(platform::Hooks::Update) {}

InputSubmitDetector::~InputSubmitDetector() = default;

void InputSubmitDetector::SetScope(platform::Transform* scope) {
    if (m_Scope.get() == scope) return;
    m_Scope = platform::Ref<platform::Transform>(scope);
}

void InputSubmitDetector::TrackLinebreakChar() {
    // A field may outlive the detector: a dead detector lets every character through.
    platform::Ref<InputSubmitDetector> self(this);
    for (platform::ui::InputField* field : FieldsUnder(m_Scope.get())) {
        field->onValidateInput = [self](const std::string& input, int charIndex, char addedChar) {
            InputSubmitDetector* detector = self.get();
            return detector ? detector->HandleInputOnValidateInput(input, charIndex, addedChar) : addedChar;
        };
    }
}

void InputSubmitDetector::UnTrackLinebreakChar() {
    for (platform::ui::InputField* field : FieldsUnder(m_Scope.get())) field->onValidateInput = nullptr;
}

char InputSubmitDetector::HandleInputOnValidateInput(const std::string&, int, char addedChar) {
    if (std::find(LINE_BREAKS.begin(), LINE_BREAKS.end(), addedChar) == LINE_BREAKS.end()) return addedChar;
    CloseKeyboard();
    DeferNotifySubmit();
    return EMPTY_CHAR;
}

void InputSubmitDetector::CloseKeyboard() {
    if (!m_InputKeyboardField) return;
    for (platform::ui::InputField* field : FieldsUnder(m_Scope.get())) {
        platform::ui::TouchKeyboard& keyboard = (field->*m_InputKeyboardField)();
        if (!keyboard.active) continue;
        keyboard.active = false;
        return;
    }
}

void InputSubmitDetector::CheckInputsForKeyboardSubmit() {
    if (!m_InputKeyboardField) return;
    for (platform::ui::InputField* field : FieldsUnder(m_Scope.get())) {
        const platform::ui::TouchKeyboard& keyboard = (field->*m_InputKeyboardField)();
        if (keyboard.active && keyboard.status == platform::ui::TouchKeyboard::Status::Done)
            DeferNotifySubmit();
    }
}

bool InputSubmitDetector::IsEnterKeyPressed() {
    const platform::input::InputSystem& keys = platform::input::state();
    return keys.keyUp(platform::input::Key::Return) || keys.keyUp(platform::input::Key::KeypadEnter);
}

void InputSubmitDetector::onCreate() {
    VBehaviour::onCreate();
    m_Update = UpdateHandle::Create(UPDATE_HANDLE_NAME);
    m_InputKeyboardField = &platform::ui::InputField::keyboard;
}

void InputSubmitDetector::onUpdate() {
    if (IsEnterKeyPressed()) DeferNotifySubmit();
}

void InputSubmitDetector::DeferNotifySubmit() {
    if (m_DeferNotifySubmitID != 0 || !m_Update) return;
    m_DeferNotifySubmitID = m_Update->CallLaterFrames(1, [this] { NotifySubmit(); });
}

void InputSubmitDetector::NotifySubmit() {
    // A subscriber may dispose the detector, and with it the handle whose call is running.
    std::shared_ptr<UpdateHandle> keep = m_Update;
    m_DeferNotifySubmitID = 0;
    EventHandlerExtensions::Dispatch(OnSubmit, this);
}

void InputSubmitDetector::DisposeSelf() {
    velmo::util::Janitor::SafeDispose(m_Update);
    m_Update.reset();
    OnSubmit.clear();
    m_Scope.reset();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo::gui::input
