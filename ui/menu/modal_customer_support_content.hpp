/*
 * Holds the references the support form's controller reads, fills and toggles: the input controls,
 * the attachment status labels and the two groups that are faded. The controller tests them for
 * null before touching them, so a template may leave some out.
 */
#pragma once
// The customer-support form's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "ui/menu/generic_option_dropdown.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalCustomerSupportContent : public AbstractZEPHContent {
public:
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<SFXButton> SubmitButton;
    platform::Ref<GenericOptionDropdown> IssueTypeDropdown;
    platform::Ref<platform::ui::InputField> DescriptionInput;
    platform::Ref<SFXButton> UploadScreenshotButton;
    platform::Ref<platform::ui::Text> UploadButtonLbl;
    platform::Ref<SFXButton> RemoveScreenshotButton;
    // This label and the next are plain objects, not components, so the controller switches them
    // directly. At most one of them is shown by the controller at a time.
    platform::Ref<platform::Object> ImageUploadSuccessLbl;
    platform::Ref<platform::Object> ImageUploadFailLbl;
    platform::Ref<platform::ui::InputField> EmailInput;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
