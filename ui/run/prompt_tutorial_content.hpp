#pragma once
// The tutorial prompt's template references.
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptTutorialContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> TopInstructionText;
    platform::Ref<platform::ui::Text> BottomInstructionText;
    // One per page copy key, in page order.
    std::vector<platform::Ref<platform::ui::CanvasGroup>> TutorialPages;
    platform::Ref<SFXButton> SkipButton;
    platform::Ref<platform::ui::Text> SkipText;
    // The backdrop and the panel.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
