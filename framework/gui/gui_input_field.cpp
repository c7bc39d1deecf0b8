#include "framework/gui/gui_input_field.hpp"

#include "framework/delayed/update_handle.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"

namespace velmo::gui::controls {

GuiInputField::~GuiInputField() = default;

void GuiInputField::onCreate() {
    GuiInteractiveObject::onCreate();
    m_TopLevelImage = platform::Ref<platform::ui::Image>(object().get<platform::ui::Image>());
    if (platform::ui::Image* image = m_TopLevelImage.get()) {
        m_DefaultColor = image->color();
        m_ActiveColor = image->color();
    }
    if (platform::Object* marker = m_InputError.get()) marker->setActive(false);
    OnSelected.add(this, &GuiInputField::HandleSelected);
    OnDeselected.add(this, &GuiInputField::HandleDeselected);
    m_UpdateHandle = UpdateHandle::Create("Gui Text Input " + object().name());
}

void GuiInputField::SetHasError(bool hasError) {
    m_HasError = hasError;
    ApplyColor(hasError ? m_ErrorColor : m_DefaultColor);
    if (platform::Object* marker = m_InputError.get()) marker->setActive(hasError);
}

platform::ui::InputField* GuiInputField::Input() {
    if (!m_Input) m_Input = platform::Ref<platform::ui::InputField>(object().get<platform::ui::InputField>());
    return m_Input.get();
}

void GuiInputField::OnSubmit(platform::ui::BaseEventData* eventData) {
    StopKeyWatch();
    EventHandlerExtensions::Dispatch(OnSubmitted, this, GuiInteractionEventArgs(eventData));
}

void GuiInputField::HandleSelected(void*, const GuiInteractionEventArgs&) {
    SetHasError(false);
    ApplyColor(m_ActiveColor);
    if (!m_UpdateHandle) return;
    m_UpdateHandle->OnUpdate.remove(this, &GuiInputField::HandleUpdate);
    m_UpdateHandle->OnUpdate.add(this, &GuiInputField::HandleUpdate);
}

void GuiInputField::HandleDeselected(void*, const GuiInteractionEventArgs&) {
    ApplyColor(m_DefaultColor);
    StopKeyWatch();
}

void GuiInputField::HandleUpdate() {
    using platform::input::Key;
    const platform::input::InputSystem& keys = platform::input::state();
    if (!keys.keyDown(Key::Tab) && !keys.keyDown(Key::KeypadEnter) && !keys.keyDown(Key::Return)) return;
    // A subscriber may dispose the field, and with it the handle whose update is running.
    std::shared_ptr<UpdateHandle> keep = m_UpdateHandle;
    OnSubmit(nullptr);
}

void GuiInputField::StopKeyWatch() {
    if (m_UpdateHandle) m_UpdateHandle->OnUpdate.remove(this, &GuiInputField::HandleUpdate);
}

void GuiInputField::ApplyColor(const platform::Color& color) {
    if (platform::ui::Image* image = m_TopLevelImage.get()) image->setColor(color);
}

void GuiInputField::DisposeSelf() {
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle.reset();
    OnSubmitted.clear();
    GuiInteractiveObject::DisposeSelf();
}

}  // namespace velmo::gui::controls
