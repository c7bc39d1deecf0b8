#pragma once
// Pairs a top and a bottom indicator for a vertical list: each shows while the list can still move
// in its direction and the list stands still.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "ui/widgets/scroll_indicator.hpp"

namespace kvo::zeph {

class ScrollIndicatorHandler : public velmo::VBehaviour {
public:
    enum class State { IDLE = 0, SCROLLING = 1 };

    static constexpr float EPSILON_APPROACHING_ZERO = 0.01f;
    static constexpr float EPSILON_APPROACHING_ONE = 0.99f;

    // Set in the template.
    platform::Ref<ScrollIndicator> m_TopIndicator;
    platform::Ref<ScrollIndicator> m_BottomIndicator;

    State ScrollState() const { return m_ScrollState; }
    bool IsScrollable() const { return m_IsScrollable; }

    // Prepares both indicators for a list at this vertical normalised position (1 is the top).
    void Init(float startingVerticalNormalizedPos);
    void UpdateState(float currentVerticalNormalizedPos);

protected:
    void DisposeSelf() override;

private:
    void UpdateIndicators(State currentState);

    State m_ScrollState = State::IDLE;
    float m_VerticalNormalizedPos = 0.0f;
    bool m_IsScrollable = false;
};

}  // namespace kvo::zeph
