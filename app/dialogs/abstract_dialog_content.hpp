#pragma once
// Base of a dialog's template references: the dimmed background and the panel that play in and
// out.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

class AbstractDialogContent : public AbstractZEPHContent {
public:
    // The dark overlay and the card.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;

protected:
    AbstractDialogContent() = default;
};

}  // namespace kvo::zeph
