#pragma once
// The dropdown modal's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalDropdownContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::Object> HeaderContainer;
    // May be absent.
    platform::Ref<platform::Object> MerchCartElement;
    platform::Ref<SFXButton> CloseBtn;
    platform::Ref<SFXButton> DoneBtn;
    platform::Ref<platform::ui::Text> HeaderLbl;
    // Receives the rows.
    platform::Ref<platform::Transform> DropdownContent;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> HeaderGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
    // Dimming graphic; its alpha follows the backdrop.
    platform::Ref<platform::ui::Image> DimImage;
};

}  // namespace kvo::zeph
