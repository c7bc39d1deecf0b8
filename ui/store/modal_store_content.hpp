#pragma once
// The store modal's template references: the close button, the scroll view whose content holds
// the sections, the two fade groups and the back-to-top button the modal adds at the end.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalStoreContent : public AbstractZEPHContent {
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "ButtonClose";
    static constexpr float SECTION_SCROLL_DURATION = 0.5f;
    static constexpr float BACK_TO_TOP_DURATION = 1.0f;

    platform::Ref<platform::ui::Button> m_CloseButton;
    platform::Ref<platform::ui::ScrollRect> m_ScrollRect;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;

    // Raised by the close button, after the listeners are detached.
    platform::Event<> OnClosePressed;

    // The scroll content the sections are added to.
    platform::ui::RectTransform* StoreContent() const;
    // Keeps the first button given.
    void SetBackToTopButton(SFXButton* button);
    SFXButton* BackToTopButton() const { return m_BackToTopButton.get(); }
    void AddListeners();
    void RemoveListeners();
    // Scrolls so that the header's top is at the top of the view (as far as the content allows).
    void ScrollToSection(platform::ui::RectTransform* sectionHeader);
    void HandleOnCloseButtonPressed();
    void HandleOnBackToTopButtonPressed();

protected:
    void DisposeSelf() override;

private:
    void StopScrollTween();

    platform::Ref<SFXButton> m_BackToTopButton;
    platform::tween::Tween m_ScrollTween;
    bool m_AreListenersAdded = false;
};

}  // namespace kvo::zeph
