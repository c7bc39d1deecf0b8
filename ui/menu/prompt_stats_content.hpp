#pragma once
// The stats prompt's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class PromptStatsContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::Object> PromptContainer;
    // Parent of the global rows and the episode sections.
    platform::Ref<platform::ui::RectTransform> StatsContent;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
