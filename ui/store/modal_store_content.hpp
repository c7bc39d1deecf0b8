#pragma once
// The store modal's template references: the close button and the two fade groups.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

class ModalStoreContent : public AbstractZEPHContent {
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "ButtonClose";

    platform::Ref<platform::ui::Button> m_CloseButton;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
