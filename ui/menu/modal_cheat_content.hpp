/*
 * Holds the references the cheat panel's controller reads to build its rows, filter them and fade
 * the panel; the controller tests each one except CheatContent before using it.
 */
#pragma once
// The cheat panel's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalCheatContent : public AbstractZEPHContent {
public:
    platform::Ref<SFXButton> CloseBtn;
    // Parent of the rows.
    platform::Ref<platform::ui::RectTransform> CheatContent;
    // Optional.
    platform::Ref<platform::ui::ScrollRect> CheatScroll;
    platform::Ref<platform::ui::InputField> SearchField;
    // Alpha is zeroed at load, then driven by the fade sequences.
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
