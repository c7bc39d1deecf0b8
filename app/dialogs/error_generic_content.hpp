#pragma once
// The generic dialog's template references.
#include "app/dialogs/abstract_dialog_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class ErrorGenericContent : public AbstractDialogContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageTitleText;
    platform::Ref<platform::ui::Text> MessageBodyText;
    platform::Ref<platform::ui::Text> VuzezEdirAmountText;
    platform::Ref<platform::ui::Text> InkAmountText;
    // The picture; its parent is the card's panel.
    platform::Ref<platform::ui::Image> DisplayedImage;
    // The two amount rows.
    platform::Ref<platform::Object> VuzezEdirGO;
    platform::Ref<platform::Object> InkGO;
    // Layout parent of the buttons.
    platform::Ref<platform::ui::RectTransform> ButtonContainer;
    // The player's counters and the ticket refill widget.
    platform::Ref<platform::Object> UserVuzezEdirDisplay;
    platform::Ref<platform::Object> UserInkDisplay;
    platform::Ref<platform::Object> UserEnergyDisplay;
    // The refill price.
    platform::Ref<platform::ui::Text> EnergyInkCost;
};

}  // namespace kvo::zeph
