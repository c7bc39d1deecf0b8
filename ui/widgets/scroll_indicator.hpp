#pragma once
// An arrow telling the player there is more content in its direction: it fades in after a pause,
// bobs along its axis while its object is active and, with an SFXButton on its object, reports
// presses through OnPress.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

class SFXButton;

class ScrollIndicator : public velmo::VBehaviour {
public:
    static constexpr float SHOW_DELAY = 1.0f;
    static constexpr float SHOW_TIME = 1.5f;
    static constexpr float POS_RANGE = 6.0f;
    static constexpr float POS_SPEED = 5.0f;

    ScrollIndicator() : VBehaviour(platform::Hooks::Update) {}

    // Set in the template.
    bool m_HorizontalAnimDirection = false;
    bool m_InvertAnimDirection = false;

    platform::Event<> OnPress;

    // Whether a delayed show makes the indicator clickable; read at the next delayed show.
    bool IsInteractable() const { return m_IsInteractable; }
    void SetIsInteractable(bool value) { m_IsInteractable = value; }
    bool IsActive() const { return m_IsActive; }

    // Shows it (after the delay unless immediate) when asked and hidden; hides it when not asked
    // and shown.
    void Toggle(bool shouldActivate, bool immediate);
    void Reset();

    void onCreate() override;
    void onUpdate() override;

protected:
    void DisposeSelf() override;

private:
    void Show(bool immediate);
    void Hide();
    void ClearShowSequence();
    void HandleOnButtonClick();

    platform::Ref<SFXButton> m_Button;
    platform::Ref<platform::ui::CanvasGroup> m_CanvasGroup;
    platform::tween::Sequence m_ShowSequence;
    platform::Vec3 m_StartPos{0.0f};
    bool m_IsActive = false;
    bool m_IsInteractable = true;
};

}  // namespace kvo::zeph
