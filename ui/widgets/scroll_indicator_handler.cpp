/*
 * Derives scrolling or standing still from the difference between successive positions passed to
 * UpdateState, and touches the indicators only when that state changes. Init must come first,
 * since updates are ignored until it has marked the list as scrollable.
 */
#include "ui/widgets/scroll_indicator_handler.hpp"

#include <cmath>

namespace kvo::zeph {

void ScrollIndicatorHandler::Init(float startingVerticalNormalizedPos) {
    m_ScrollState = State::IDLE;
    m_VerticalNormalizedPos = startingVerticalNormalizedPos;
    for (ScrollIndicator* indicator : {m_TopIndicator.get(), m_BottomIndicator.get()}) {
        if (!indicator) continue;
        indicator->SetIsInteractable(false);
        indicator->Reset();
    }
    // A list that starts at the bottom counts as not scrollable.
    m_IsScrollable = startingVerticalNormalizedPos != 0.0f;
    // Shown here because the state is already IDLE: updates from a list at rest change nothing and
    // would not bring it up.
    if (m_IsScrollable && m_BottomIndicator && !m_BottomIndicator->IsActive())
        m_BottomIndicator->Toggle(true, false);
}

void ScrollIndicatorHandler::UpdateState(float currentVerticalNormalizedPos) {
    if (!m_IsScrollable) return;
    const float previous = m_VerticalNormalizedPos;
    m_VerticalNormalizedPos = currentVerticalNormalizedPos;
    // Measured against the previous call, not a fixed start: 0.50 to 0.52 is scrolling, 0.50 to
    // 0.505 is idle.
    UpdateIndicators(std::abs(currentVerticalNormalizedPos - previous) > EPSILON_APPROACHING_ZERO
                         ? State::SCROLLING
                         : State::IDLE);
}

void ScrollIndicatorHandler::UpdateIndicators(State currentState) {
    if (currentState == m_ScrollState) return;
    m_ScrollState = currentState;
    if (currentState == State::IDLE) {
        // At rest at 0.5 both indicators show; at 0.995 only the bottom one does, and at 0.005
        // only the top one.
        if (m_TopIndicator) m_TopIndicator->Toggle(m_VerticalNormalizedPos < EPSILON_APPROACHING_ONE, false);
        if (m_BottomIndicator)
            m_BottomIndicator->Toggle(m_VerticalNormalizedPos > EPSILON_APPROACHING_ZERO, false);
        return;
    }
    if (m_TopIndicator) m_TopIndicator->Reset();
    if (m_BottomIndicator) m_BottomIndicator->Reset();
}

void ScrollIndicatorHandler::DisposeSelf() {
    if (m_TopIndicator) m_TopIndicator->Dispose();
    if (m_BottomIndicator) m_BottomIndicator->Dispose();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
