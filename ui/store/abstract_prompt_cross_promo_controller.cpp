/*
 * Fades a prompt in and out by tweening its canvas group's alpha, and lets its buttons act only
 * once the fade in is complete. Loading the template leaves the prompt transparent and inert.
 * PlayIn and PlayOut share one tween handle, so starting either fade stops the one before it. A
 * button press raises its event first and clears the prompt afterwards.
 */
#include "ui/store/abstract_prompt_cross_promo_controller.hpp"

#include "framework/core/action_extensions.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/store/abstract_prompt_cross_promo_content.hpp"

namespace kvo::zeph {

AbstractPromptCrossPromoController::AbstractPromptCrossPromoController(std::string contentTemplateID)
    : AbstractZEPHController(CONTENT_GROUP_ID, std::move(contentTemplateID), {REQUIRED_LIBRARY}) {}

AbstractPromptCrossPromoController::~AbstractPromptCrossPromoController() = default;

AbstractPromptCrossPromoContent* AbstractPromptCrossPromoController::Content() const {
    return GetContent<AbstractPromptCrossPromoContent>();
}

void AbstractPromptCrossPromoController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    AbstractPromptCrossPromoContent* content = Content();
    if (!content) return;
    if (content->CanvasGroup) {
        content->CanvasGroup->setInteractable(false);
        content->CanvasGroup->setAlpha(0.0f);
    }
    if (content->CloseButton)
        content->CloseButton->onClick.add(this, &AbstractPromptCrossPromoController::HandleClosePressed);
    if (content->InteractButton)
        content->InteractButton->onClick.add(this,
                                             &AbstractPromptCrossPromoController::HandleInteractClicked);
}

void AbstractPromptCrossPromoController::PlayIn() {
    KillPlaySequence();
    AbstractPromptCrossPromoContent* content = Content();
    if (!content || !content->CanvasGroup) {
        // With nothing to fade, completion is reported at once, so the prompt does not wait for a
        // tween that never starts.
        PlayInComplete();
        return;
    }
    m_PlaySequence = platform::ui::tweenAlpha(content->CanvasGroup.get(), 1.0f, PLAY_IN_OUT_TIME)
                         .target(this)
                         .onComplete([this] {
                             // The handle is emptied before completion is reported: if that report
                             // starts a new fade, its tween is stored here and must not be
                             // overwritten afterwards.
                             m_PlaySequence = platform::tween::Tween();
                             // The content is fetched again, since the pointer taken before the
                             // fade may no longer hold half a second later.
                             if (AbstractPromptCrossPromoContent* c = Content(); c && c->CanvasGroup)
                                 c->CanvasGroup->setInteractable(true);
                             PlayInComplete();
                         });
}

void AbstractPromptCrossPromoController::PlayOut() {
    AbstractPromptCrossPromoContent* content = Content();
    // Input goes off before the fade starts, so a prompt that is on its way out takes no more
    // taps.
    if (content && content->CanvasGroup) content->CanvasGroup->setInteractable(false);
    KillPlaySequence();
    if (!content || !content->CanvasGroup) {
        PlayOutComplete();
        return;
    }
    m_PlaySequence = platform::ui::tweenAlpha(content->CanvasGroup.get(), 0.0f, PLAY_IN_OUT_TIME)
                         .target(this)
                         .onComplete([this] {
                             m_PlaySequence = platform::tween::Tween();
                             PlayOutComplete();
                         });
}

void AbstractPromptCrossPromoController::HandleClosePressed() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed()) return;
    // A listener may drop the last outside reference to this controller, so a local one keeps it
    // alive until ClearSelf has returned.
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnClosePressed);
    ClearSelf();
}

void AbstractPromptCrossPromoController::HandleInteractClicked() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed()) return;
    auto self = shared_from_this();
    // Overrides run behind the state check and with the controller held alive, so they need not
    // repeat either.
    HandleOnInteractPressed();
}

void AbstractPromptCrossPromoController::HandleOnInteractPressed() {
    velmo::ActionExtensions::Dispatch(OnInteractPressed);
    ClearSelf();
}

void AbstractPromptCrossPromoController::KillPlaySequence() {
    if (m_PlaySequence.isActive()) m_PlaySequence.kill(false);
    m_PlaySequence = platform::tween::Tween();
}

void AbstractPromptCrossPromoController::DisposeSelf() {
    // Outside listeners go first, then the tween whose callback captures this controller, then the
    // button handlers, all before the base class tears down.
    OnClosePressed.clear();
    OnInteractPressed.clear();
    KillPlaySequence();
    if (AbstractPromptCrossPromoContent* content = Content()) {
        if (content->CloseButton)
            content->CloseButton->onClick.remove(this,
                                                 &AbstractPromptCrossPromoController::HandleClosePressed);
        if (content->InteractButton)
            content->InteractButton->onClick.remove(
                this, &AbstractPromptCrossPromoController::HandleInteractClicked);
    }
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
