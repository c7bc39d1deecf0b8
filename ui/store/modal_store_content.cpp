/*
 * Runs the store modal's buttons and scrolling on behalf of its controller. Listeners are attached
 * and detached as a pair under one flag, which also covers a back-to-top button supplied later.
 * Both kinds of scrolling share a single tween, so a new request replaces the one in progress.
 */
#include "ui/store/modal_store_content.hpp"

#include "platform/tween/ease.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

platform::ui::RectTransform* ModalStoreContent::StoreContent() const {
    return m_ScrollRect ? m_ScrollRect->content() : nullptr;
}

// If listeners are already on, the button is connected at once. Otherwise AddListeners does it
// later.
void ModalStoreContent::SetBackToTopButton(SFXButton* button) {
    if (m_BackToTopButton || !button) return;
    m_BackToTopButton = button;
    if (m_AreListenersAdded)
        m_BackToTopButton->onClick.add(this, &ModalStoreContent::HandleOnBackToTopButtonPressed);
}

void ModalStoreContent::AddListeners() {
    if (m_AreListenersAdded) return;
    m_AreListenersAdded = true;
    if (m_CloseButton) m_CloseButton->onClick.add(this, &ModalStoreContent::HandleOnCloseButtonPressed);
    if (m_BackToTopButton)
        m_BackToTopButton->onClick.add(this, &ModalStoreContent::HandleOnBackToTopButtonPressed);
}

void ModalStoreContent::RemoveListeners() {
    if (!m_AreListenersAdded) return;
    m_AreListenersAdded = false;
    if (m_CloseButton) m_CloseButton->onClick.remove(this, &ModalStoreContent::HandleOnCloseButtonPressed);
    if (m_BackToTopButton)
        m_BackToTopButton->onClick.remove(this, &ModalStoreContent::HandleOnBackToTopButtonPressed);
}

void ModalStoreContent::ScrollToSection(platform::ui::RectTransform* sectionHeader) {
    platform::ui::RectTransform* content = StoreContent();
    if (!m_ScrollRect || !content || !sectionHeader) return;
    // Sections may have just been added, so the layout is brought up to date before heights and
    // positions are read.
    platform::ui::rebuildLayoutNow(*content);
    platform::ui::forceUpdateCanvases();
    platform::ui::RectTransform* viewport = m_ScrollRect->viewport();
    if (!viewport) viewport = platform::ui::rectOf(m_ScrollRect->object());
    const float scrollable = content->rect().height - (viewport ? viewport->rect().height : 0.0f);
    // Content no taller than the view has nowhere to scroll, and this also keeps the division
    // below from using zero.
    if (scrollable <= 0.0f) return;
    const platform::Transform& space = content->object().transform();
    const float contentTop = content->rect().max().y;
    // Goes through world space, so the header may sit at any depth under the content.
    const platform::Vec3 headerTop =
        space.inverseTransformPoint(sectionHeader->object().transform().transformPoint(
            platform::Vec3(0.0f, sectionHeader->rect().max().y, 0.0f)));
    // With 3000 of content in a view of 1000, 2000 can scroll. A header 500 below the top gives p
    // = 0.25 and target 0.75. A p of 1.2 is held at target 0, the bottom.
    const float p = (contentTop - headerTop.y) / scrollable;
    const float target = p < 0.0f ? 1.0f : (p > 1.0f ? 0.0f : 1.0f - p);
    StopScrollTween();
    m_ScrollTween =
        platform::ui::tweenVerticalNormalizedPosition(m_ScrollRect.get(), target, SECTION_SCROLL_DURATION)
            .ease(platform::tween::Ease::InOutQuint)
            .target(this)
            .update(platform::tween::UpdateType::Normal, true);
}

void ModalStoreContent::HandleOnCloseButtonPressed() {
    // Detached first, so a second press cannot raise the event again.
    RemoveListeners();
    OnClosePressed.raise();
}

void ModalStoreContent::HandleOnBackToTopButtonPressed() {
    if (!m_ScrollRect) return;
    StopScrollTween();
    m_ScrollTween =
        platform::ui::tweenVerticalNormalizedPosition(m_ScrollRect.get(), 1.0f, BACK_TO_TOP_DURATION)
            .ease(platform::tween::Ease::InOutQuint)
            .target(this)
            .update(platform::tween::UpdateType::Normal, true);
}

void ModalStoreContent::StopScrollTween() {
    m_ScrollTween.kill();
    m_ScrollTween = platform::tween::Tween();
}

void ModalStoreContent::DisposeSelf() {
    // Must come before the back-to-top reference is reset, or its handler could not be removed.
    RemoveListeners();
    OnClosePressed.clear();
    m_BackToTopButton.reset();
    StopScrollTween();
    AbstractZEPHContent::DisposeSelf();
}

}  // namespace kvo::zeph
