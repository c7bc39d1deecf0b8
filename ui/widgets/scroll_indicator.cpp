/*
 * Visibility is held in the canvas group, not in the object's active state, so the bobbing goes on
 * while the indicator is hidden. A delayed show is one sequence of pause, input switch and fade,
 * which Hide can cancel at any point. m_IsActive turns true when the show is requested, before
 * anything can be seen.
 */
#include "ui/widgets/scroll_indicator.hpp"

#include <cmath>

#include "framework/core/action_extensions.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

void ScrollIndicator::onCreate() {
    VBehaviour::onCreate();
    m_IsInteractable = true;
    m_CanvasGroup = object().get<platform::ui::CanvasGroup>();
    m_Button = object().get<SFXButton>();
    if (m_Button) m_Button->onClick.add(this, &ScrollIndicator::HandleOnButtonClick);
    // The rest position is taken once, and each bob is an offset from it, so errors do not add up
    // into a drift.
    m_StartPos = transform().localPosition();
    Hide();
}

void ScrollIndicator::HandleOnButtonClick() {
    velmo::ActionExtensions::Dispatch(OnPress);
}

void ScrollIndicator::Toggle(bool shouldActivate, bool immediate) {
    // Acts only on a change, so repeated requests do not restart the delay.
    if (shouldActivate && !m_IsActive)
        Show(immediate);
    else if (!shouldActivate && m_IsActive)
        Hide();
}

void ScrollIndicator::Reset() {
    if (m_IsActive) Hide();
}

void ScrollIndicator::Show(bool immediate) {
    // Cancels any pending show and resets alpha to 0; the flag is set afterwards because Hide
    // clears it.
    Hide();
    m_IsActive = true;
    if (!m_CanvasGroup) return;
    if (immediate) {
        m_CanvasGroup->setInteractable(true);
        m_CanvasGroup->setBlocksRaycasts(true);
        m_CanvasGroup->setAlpha(1.0f);
        return;
    }
    platform::ui::CanvasGroup* group = m_CanvasGroup.get();
    m_ShowSequence = platform::tween::sequence().target(this);
    m_ShowSequence.appendInterval(SHOW_DELAY)
        .appendCallback([this, group] {
            // Read when the delay runs out, so a change made during that second still counts.
            group->setInteractable(m_IsInteractable);
            group->setBlocksRaycasts(m_IsInteractable);
        })
        .append(platform::ui::tweenAlpha(group, 1.0f, SHOW_TIME))
        .onComplete([this] { m_ShowSequence = {}; });
}

void ScrollIndicator::Hide() {
    m_IsActive = false;
    ClearShowSequence();
    if (!m_CanvasGroup) return;
    m_CanvasGroup->setInteractable(false);
    m_CanvasGroup->setBlocksRaycasts(false);
    m_CanvasGroup->setAlpha(0.0f);
}

void ScrollIndicator::ClearShowSequence() {
    platform::tween::Sequence sequence = m_ShowSequence;
    m_ShowSequence = {};
    sequence.kill(false);
}

void ScrollIndicator::onUpdate() {
    // Swings 6 units to either side, one cycle taking 2π / 5, about 1.26 seconds. The common clock
    // keeps indicators in step.
    float a = POS_RANGE * std::sin(POS_SPEED * platform::Time::time());
    if (m_InvertAnimDirection) a = -a;
    platform::Vec3 position = transform().localPosition();
    if (m_HorizontalAnimDirection)
        position.x = m_StartPos.x + a;
    else
        position.y = m_StartPos.y + a;
    transform().setLocalPosition(position);
}

void ScrollIndicator::DisposeSelf() {
    // The sequence's callbacks hold this object and the raw group pointer, so it must end before
    // disposal.
    ClearShowSequence();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
