/*
 * Carries references and no behaviour. PromptGameOverController fetches it once the template has
 * loaded, and tests a reference before using it, so an unset one costs just that element.
 */
#pragma once
// The game-over prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/element_snap_scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptGameOverContent : public AbstractZEPHContent {
public:
    // Its content holds the cards.
    platform::Ref<ElementSnapScrollRect> CardScrollRect;
    platform::Ref<platform::ui::CanvasGroup> VuzezEdirControl;
    platform::Ref<platform::ui::Text> VuzezEdirText;
    // The revive card is parented here, apart from the scroll content that takes the queued cards.
    platform::Ref<platform::Object> ReviveContainer;
    // Faded and made interactable as one row; single buttons are switched by their active state.
    platform::Ref<platform::ui::CanvasGroup> ButtonsGroup;
    platform::Ref<SFXButton> SkipCinematicButton;
    platform::Ref<platform::ui::Text> SkipCinematicText;
    platform::Ref<SFXButton> NextCardButton;
    platform::Ref<platform::ui::Text> NextCardText;
    platform::Ref<SFXButton> ReplayButton;
    platform::Ref<platform::ui::Text> ReplayText;
    platform::Ref<SFXButton> BackToMenuButton;
    platform::Ref<platform::ui::Text> BackToMenuText;
};

}  // namespace kvo::zeph
