/*
 * Turns button records into widgets under a layout parent, and later switches the clicks of the
 * whole row on or off. Creation picks a template from the record's type, makes the widget through
 * the asset manager, places it, hands it the record and the press handler, and appends it to a
 * vector the caller owns. That vector is the only state between the two steps, so interaction can
 * be switched only for widgets already appended to it.
 */
#include "app/dialogs/detail/dialog_buttons.hpp"

#include <stdexcept>

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "app/dialogs/error_generic_button_type.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "run/constants/enum_member_name.hpp"
#include "ui/widgets/error_generic_button.hpp"

namespace kvo::zeph::detail {

void CreateDialogButtons(platform::Transform* container,
                         const std::vector<std::shared_ptr<ErrorGenericButtonDataVO>>& records,
                         const std::string& logPrefix,
                         const std::function<void(std::function<void()>)>& onPressed,
                         std::vector<platform::Ref<ErrorGenericButton>>& buttons) {
    for (const std::shared_ptr<ErrorGenericButtonDataVO>& record : records) {
        if (!record) continue;
        const char* templateID = nullptr;
        switch (record->Type) {
            case ErrorGenericButtonType::WHITE:
                templateID = ErrorGenericController::BUTTON_WHITE_TEMPLATE_ID;
                break;
            case ErrorGenericButtonType::BLACK:
                templateID = ErrorGenericController::BUTTON_BLACK_TEMPLATE_ID;
                break;
        }
        // The ID is still null when Type holds a number outside the two enumerators. The throw
        // leaves the loop at once, and buttons made for earlier records stay in the vector and
        // under the container.
        if (!templateID) {
            throw std::invalid_argument("Tried to create button with Type " + EnumMemberName(record->Type) +
                                        " but no code path satisfies!");
        }
        ErrorGenericButton* button =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<ErrorGenericButton>(templateID);
        if (!button) {
            platform::log::error(logPrefix + templateID + " has no ErrorGenericButton");
            continue;
        }
        platform::Object& object = button->sceneObject();
        // The number is the count of widgets already in the vector, not the record's position.
        // Records {null, A, B} with an empty vector give Button0 for A and Button1 for B, so names
        // and vector indexes stay in step.
        object.setName(ErrorGenericController::BUTTON_OBJECT_PREFIX + std::to_string(buttons.size()));
        object.transform().setParent(container, false);
        object.transform().setLocalScale(platform::Vec3(1.0f));
        button->Init(record, onPressed);
        buttons.emplace_back(button);
    }
}

void SetDialogButtonsInteraction(const std::vector<platform::Ref<ErrorGenericButton>>& buttons,
                                 bool enabled) {
    for (const platform::Ref<ErrorGenericButton>& button : buttons) {
        if (ErrorGenericButton* live = button.get()) {
            if (enabled)
                live->EnableInteraction();
            else
                live->DisableInteraction();
        }
    }
}

}  // namespace kvo::zeph::detail
