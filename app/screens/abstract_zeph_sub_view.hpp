#pragma once
// Base of the panels that play in and out inside a screen: a fade of the canvas group on the
// view's own scene object. Owners lock their input on OnDisableInteraction and unlock it on
// OnEnableInteraction. At most one transition runs; a newer one replaces the running one, which
// then never reports its end.
#include <functional>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform::ui {
class CanvasGroup;
}

namespace kvo::zeph {

class AbstractZEPHSubView : public velmo::VBehaviour {
public:
    static constexpr float ANIMATION_DURATION = 0.2f;
    using Callback = std::function<void()>;

    ~AbstractZEPHSubView() override;

    platform::Event<> OnPlayInComplete;
    platform::Event<> OnPlayOutComplete;
    platform::Event<> OnClose;
    platform::Event<> OnEnableInteraction;
    platform::Event<> OnDisableInteraction;

    // onComplete may be empty.
    void PlayIn(Callback onComplete = {});
    void PlayOut(Callback onComplete = {});
    // Plays out, then raises OnClose when it had subscribers at the call.
    void ClearSelf();
    void EnableInteraction();
    void DisableInteraction();

    bool IsTransitioning() const { return m_TransitionSequence.isActive(); }

protected:
    AbstractZEPHSubView() = default;
    // For views that need engine hooks of their own (late update, …).
    explicit AbstractZEPHSubView(platform::Hooks hooks) : VBehaviour(hooks) {}

    // Caches the canvas group, makes it transparent and deactivates the view.
    void onCreate() override;
    void DisposeSelf() override;
    // Default: fade the group to alpha 1 over ANIMATION_DURATION, quadratic in-out.
    virtual void BuildPlayInSequence(platform::tween::Sequence& sequence);
    // Default: fade the group to alpha 0 over ANIMATION_DURATION, quadratic in-out.
    virtual void BuildPlayOutSequence(platform::tween::Sequence& sequence);

    platform::Ref<platform::ui::CanvasGroup> m_RootGroup;
    platform::tween::Sequence m_TransitionSequence;

private:
    void KillTransition();
};

}  // namespace kvo::zeph
