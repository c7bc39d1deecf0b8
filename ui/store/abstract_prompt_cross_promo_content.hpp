#pragma once
// The template references every cross-promotion prompt shares.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AbstractPromptCrossPromoContent : public AbstractZEPHContent {
public:
    // The whole prompt.
    platform::Ref<platform::ui::CanvasGroup> CanvasGroup;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<SFXButton> InteractButton;

protected:
    AbstractPromptCrossPromoContent() = default;
};

}  // namespace kvo::zeph
