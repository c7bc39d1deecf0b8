#pragma once
// A text-entry decoration on a scene object with an image and an input field: selection and error
// colours, an optional error marker, and submission by the event system or by key while selected.
#include <memory>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/gui/gui_interactive_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/event_handlers.hpp"

namespace platform::ui {
class Image;
class InputField;
}  // namespace platform::ui

namespace velmo {
class UpdateHandle;
}

namespace velmo::gui::controls {

class GuiInputField : public GuiInteractiveObject, public platform::ui::SubmitHandler {
public:
    GuiInputField() = default;
    ~GuiInputField() override;

    // Sender: the field. Event data is null for a submit made by key.
    TypedEventHandler<GuiInteractionEventArgs> OnSubmitted;

    // Editor setting: the error marker, hidden at creation (so set it before the object is active).
    platform::Object* InputError() const { return m_InputError.get(); }
    void SetInputError(platform::Object* inputError) {
        m_InputError = platform::Ref<platform::Object>(inputError);
    }

    const platform::Color& ErrorColor() const { return m_ErrorColor; }
    void SetErrorColor(const platform::Color& color) { m_ErrorColor = color; }
    const platform::Color& ActiveColor() const { return m_ActiveColor; }
    void SetActiveColor(const platform::Color& color) { m_ActiveColor = color; }

    bool HasError() const { return m_HasError; }
    // Error colour and marker shown when true, default colour and marker hidden when false.
    void SetHasError(bool hasError);

    // The input field on the same scene object, looked up on first use.
    platform::ui::InputField* Input();

    void onCreate() override;
    // The event system's submit notification.
    void handleSubmit(platform::ui::BaseEventData& eventData) override { OnSubmit(&eventData); }
    // Stops the key watch and raises OnSubmitted; eventData is null for a submit made by key.
    virtual void OnSubmit(platform::ui::BaseEventData* eventData);

protected:
    void DisposeSelf() override;

private:
    void HandleSelected(void* sender, const GuiInteractionEventArgs& args);
    void HandleDeselected(void* sender, const GuiInteractionEventArgs& args);
    void HandleUpdate();
    void StopKeyWatch();
    void ApplyColor(const platform::Color& color);

    platform::Ref<platform::Object> m_InputError;
    platform::Ref<platform::ui::Image> m_TopLevelImage;
    platform::Color m_DefaultColor = platform::Color::white;
    platform::Color m_ErrorColor = platform::Color::clear;
    platform::Color m_ActiveColor = platform::Color::white;
    bool m_HasError = false;
    platform::Ref<platform::ui::InputField> m_Input;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
};

}  // namespace velmo::gui::controls
