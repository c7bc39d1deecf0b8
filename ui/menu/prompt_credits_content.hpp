/*
 * Names the parts of the credits prompt that its controller fills, scrolls and fades. Rows go
 * under the scroll content, and the layout spaces them.
 */
#pragma once
// The credits prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptCreditsContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<SFXButton> CloseButton;
    // The roll tweens its vertical position towards 0, the bottom.
    platform::Ref<platform::ui::ScrollRect> CreditsScroll;
    // The scroll view's content, parent of the rows.
    platform::Ref<platform::ui::RectTransform> CreditsContent;
    // The controller enlarges its top and bottom padding after creating the rows.
    platform::Ref<platform::ui::VerticalLayout> CreditsLayout;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
