#pragma once
// The main-menu unlocks prompt's template references: the card strip, the hidden Vuzez Edir
// counter and the footer with its one button.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptMainMenuUnlocksContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::CanvasGroup> RootCanvasGroup;
    platform::Ref<ElementSnapScrollRect> CardScrollRect;
    platform::Ref<platform::ui::CanvasGroup> VuzezEdirControl;
    platform::Ref<platform::ui::Text> VuzezEdirText;
    platform::Ref<platform::Object> FooterRoot;
    platform::Ref<SFXButton> DoneButton;
    platform::Ref<platform::ui::Text> DoneText;
    platform::Ref<platform::ui::CanvasGroup> ButtonCanvasGroup;
};

}  // namespace kvo::zeph
