/*
 * Plays a letter prompt as one tween sequence and closes it on a single press of its button.
 * InitAfterTemplateLoadComplete sets the hidden starting state, PlayIn animates from it to the
 * finished letter, and HandleContinueClicked raises the event and clears the prompt; PlayOut fades
 * the whole canvas. Both directions share m_PlaySequence and kill what is in it before they start,
 * so two animations do not run against one another.
 */
#include "ui/store/prompt_oskel_message_controller.hpp"

#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/store/prompt_oskel_message_content.hpp"

namespace kvo::zeph {

namespace {

using platform::tween::Ease;

// Changes the alpha and keeps the colour; null is accepted, since a part may be absent from the
// template.
void SetAlpha(platform::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    platform::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
}

platform::tween::Sequence NewSequence(const platform::Trackable* owner) {
    return platform::tween::sequence().target(owner).update(platform::tween::UpdateType::Normal, true);
}

}  // namespace

PromptOskelMessageController::PromptOskelMessageController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

PromptOskelMessageController::~PromptOskelMessageController() = default;

PromptOskelMessageContent* PromptOskelMessageController::Content() const {
    return GetContent<PromptOskelMessageContent>();
}

void PromptOskelMessageController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    PromptOskelMessageContent* content = Content();
    if (!content) return;
    if (content->ContinueButton) {
        content->ContinueButton->onClick.add(this, &PromptOskelMessageController::HandleContinueClicked);
        // Not pressable until PlayIn turns it on after the stamp.
        content->ContinueButton->setInteractable(false);
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_LocaleManager) {
        velmo::LocaleManager& locale = *app->m_LocaleManager;
        if (content->OskelMessageText) content->OskelMessageText->setText(locale.GetCopy(MESSAGE_BODY_KEY));
        if (content->FromMessageText) content->FromMessageText->setText(locale.GetCopy(MESSAGE_FROM_KEY));
        if (content->OskelFennText) content->OskelFennText->setText(locale.GetCopy(FENN_NAME_KEY));
        if (content->ContinueText) content->ContinueText->setText(locale.GetCopy(CONTINUE_BUTTON_KEY));
    }
    // Opaque black hides the letter until the first tween clears it.
    if (content->FadeBlocker) content->FadeBlocker->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    if (content->NubboStamp) {
        SetAlpha(content->NubboStamp.get(), 0.0f);
        // Starts at 2.4 times its size; PlayIn shrinks it to 1 while it fades in, and OutBack
        // takes it slightly below 1 before it settles.
        content->NubboStamp->object().transform().setLocalScale(
            platform::Vec3(NUBBO_BADGE_SCALE, NUBBO_BADGE_SCALE, NUBBO_BADGE_SCALE));
    }
    if (content->ContinueButton) SetAlpha(content->ContinueButton->targetGraphic(), 0.0f);
    SetAlpha(content->ContinueText.get(), 0.0f);
}

// The cover clears from 0 to 1 s, a pause lasts to 1.8, the stamp lands by 2.6, and the button
// then accepts presses and fades in until 3.6, when PlayInComplete runs. An absent blocker, stamp
// or button graphic is replaced by an interval of the same length, so the timing holds.
void PromptOskelMessageController::PlayIn() {
    KillSequence();
    PromptOskelMessageContent* content = Content();
    m_PlaySequence = NewSequence(this);
    if (!content) {
        m_PlaySequence.appendCallback([this] { PlayInComplete(); });
        return;
    }
    platform::Ref<SFXButton> button = content->ContinueButton;
    platform::tween::Tween uncover =
        content->FadeBlocker ? platform::ui::tweenAlpha(content->FadeBlocker.get(), 0.0f, ANIMATION_DURATION)
                                   .ease(Ease::OutQuad)
                             : platform::tween::Tween();
    if (content->FadeBlocker)
        m_PlaySequence.append(uncover);
    else
        m_PlaySequence.appendInterval(ANIMATION_DURATION);
    m_PlaySequence.appendInterval(ANIMATION_INTERVAL_WAIT);
    if (content->NubboStamp) {
        m_PlaySequence.append(
            platform::ui::tweenAlpha(content->NubboStamp.get(), 1.0f, ANIMATION_STAMP_DURATION)
                .ease(Ease::OutQuad));
        m_PlaySequence.join(platform::tween::localScale(&content->NubboStamp->object().transform(), 1.0f,
                                                        ANIMATION_STAMP_DURATION)
                                .ease(Ease::OutBack));
    } else {
        m_PlaySequence.appendInterval(ANIMATION_STAMP_DURATION);
    }
    m_PlaySequence.appendCallback([button] {
        if (button) button->setInteractable(true);
    });
    platform::ui::Graphic* buttonImage = button ? button->targetGraphic() : nullptr;
    if (buttonImage)
        m_PlaySequence.append(
            platform::ui::tweenAlpha(buttonImage, 1.0f, ANIMATION_DURATION).ease(Ease::OutQuad));
    else
        m_PlaySequence.appendInterval(ANIMATION_DURATION);
    // Joined, so the label fades together with the button image, or with the interval in its
    // place.
    if (content->ContinueText)
        m_PlaySequence.join(platform::ui::tweenAlpha(content->ContinueText.get(), 1.0f, ANIMATION_DURATION)
                                .ease(Ease::OutQuad));
    m_PlaySequence.appendCallback([this] { PlayInComplete(); });
}

void PromptOskelMessageController::HandleContinueClicked() {
    // A second press during the fade-out is ignored, which keeps OnContinueClicked to a single
    // raise.
    if (m_IsContinued || IsDisposed()) return;
    m_IsContinued = true;
    // An event handler or ClearSelf may release the last other owner; this holds the controller
    // until the function ends.
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnContinueClicked);
    ClearSelf();
}

void PromptOskelMessageController::PlayOut() {
    // A press between 2.6 and 3.6 s can arrive with the play-in unfinished; it is stopped here so
    // its tweens and PlayInComplete do not run into the fade-out.
    KillSequence();
    PromptOskelMessageContent* content = Content();
    m_PlaySequence = NewSequence(this);
    if (content && content->PromptCanvas)
        m_PlaySequence.append(platform::ui::tweenAlpha(content->PromptCanvas.get(), 0.0f, ANIMATION_DURATION)
                                  .ease(Ease::InQuad));
    m_PlaySequence.appendCallback([this] { PlayOutComplete(); });
}

void PromptOskelMessageController::KillSequence() {
    m_PlaySequence.kill();
    m_PlaySequence = platform::tween::Sequence();
}

void PromptOskelMessageController::DisposeSelf() {
    if (PromptOskelMessageContent* content = Content(); content && content->ContinueButton)
        content->ContinueButton->onClick.remove(this, &PromptOskelMessageController::HandleContinueClicked);
    // Stops callbacks that hold a plain this from running after disposal.
    KillSequence();
    OnContinueClicked.clear();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
