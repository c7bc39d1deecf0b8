#pragma once
// The changelog dialog's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class ChangelogContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> VersionText;
    platform::Ref<platform::ui::Text> BodyText;
    // The picture above the body.
    platform::Ref<platform::ui::Image> DisplayedImage;
    // The body's scroll view; optional.
    platform::Ref<platform::ui::ScrollRect> BodyScrollRect;
    // Layout parent of the buttons.
    platform::Ref<platform::ui::RectTransform> ButtonContainer;
    // The dark overlay and the card.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
