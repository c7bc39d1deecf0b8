#pragma once
// The changelog dialog's template references.
#include "app/dialogs/abstract_dialog_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class ChangelogContent : public AbstractDialogContent {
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
};

}  // namespace kvo::zeph
