/*
 * Runs the fades of a panel and tells its owner when to lock and unlock input. PlayIn and PlayOut
 * take the same course: raise the lock event, kill the running transition, let a virtual method
 * fill a new sequence, and on completion unlock and report the end. Both share
 * m_TransitionSequence, which is empty while nothing runs.
 */
#include "app/screens/abstract_zeph_sub_view.hpp"

#include "framework/core/action_extensions.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

AbstractZEPHSubView::~AbstractZEPHSubView() = default;

void AbstractZEPHSubView::onCreate() {
    velmo::VBehaviour::onCreate();
    m_RootGroup = sceneObject().get<platform::ui::CanvasGroup>();
    if (!m_RootGroup) {
        platform::log::error("[ZEPH Sub View] - " + sceneObject().name() + " has no CanvasGroup");
    } else {
        m_RootGroup->setAlpha(0.0f);
    }
    sceneObject().setActive(false);
}

// Killing without completing keeps the old callback from running; otherwise a replaced play-out
// would deactivate the view during the new play-in.
void AbstractZEPHSubView::KillTransition() {
    if (m_TransitionSequence.isActive()) m_TransitionSequence.kill(false);
    m_TransitionSequence = platform::tween::Sequence();
}

void AbstractZEPHSubView::PlayIn(Callback onComplete) {
    sceneObject().setActive(true);
    // A replaced transition has raised its disable but never raises its enable, so the owner then
    // gets two disables and one enable. Owners must treat the lock as a flag, not a count.
    velmo::ActionExtensions::Dispatch(OnDisableInteraction);
    KillTransition();
    platform::tween::Sequence sequence = platform::tween::sequence();
    BuildPlayInSequence(sequence);
    sequence.target(this).onComplete([this, onComplete = std::move(onComplete)] {
        // Emptied before the events go out, so a handler can start another transition here and its
        // sequence stays stored.
        m_TransitionSequence = platform::tween::Sequence();
        velmo::ActionExtensions::Dispatch(OnEnableInteraction);
        velmo::ActionExtensions::Dispatch(OnPlayInComplete);
        if (onComplete) onComplete();
    });
    m_TransitionSequence = sequence;
}

void AbstractZEPHSubView::PlayOut(Callback onComplete) {
    velmo::ActionExtensions::Dispatch(OnDisableInteraction);
    KillTransition();
    platform::tween::Sequence sequence = platform::tween::sequence();
    BuildPlayOutSequence(sequence);
    sequence.target(this).onComplete([this, onComplete = std::move(onComplete)] {
        m_TransitionSequence = platform::tween::Sequence();
        velmo::ActionExtensions::Dispatch(OnEnableInteraction);
        // Listeners of OnPlayOutComplete find the view already inactive, while those of
        // OnEnableInteraction still see it active.
        sceneObject().setActive(false);
        velmo::ActionExtensions::Dispatch(OnPlayOutComplete);
        if (onComplete) onComplete();
    });
    m_TransitionSequence = sequence;
}

void AbstractZEPHSubView::ClearSelf() {
    if (OnClose.empty()) {
        PlayOut();
        return;
    }
    // OnClose comes after OnPlayOutComplete. A PlayIn during the fade kills the sequence, and
    // OnClose is then not raised.
    PlayOut([this] { velmo::ActionExtensions::Dispatch(OnClose); });
}

void AbstractZEPHSubView::EnableInteraction() {
    velmo::ActionExtensions::Dispatch(OnEnableInteraction);
}

void AbstractZEPHSubView::DisableInteraction() {
    velmo::ActionExtensions::Dispatch(OnDisableInteraction);
}

void AbstractZEPHSubView::BuildPlayInSequence(platform::tween::Sequence& sequence) {
    sequence.append(platform::ui::tweenAlpha(m_RootGroup.get(), 1.0f, ANIMATION_DURATION)
                        .ease(platform::tween::Ease::InOutQuad));
}

void AbstractZEPHSubView::BuildPlayOutSequence(platform::tween::Sequence& sequence) {
    sequence.append(platform::ui::tweenAlpha(m_RootGroup.get(), 0.0f, ANIMATION_DURATION)
                        .ease(platform::tween::Ease::InOutQuad));
}

void AbstractZEPHSubView::DisposeSelf() {
    // Has to come before the events are cleared, so an owner locked by an unfinished transition is
    // released.
    velmo::ActionExtensions::Dispatch(OnEnableInteraction);
    KillTransition();
    OnPlayInComplete.clear();
    OnPlayOutComplete.clear();
    OnClose.clear();
    OnEnableInteraction.clear();
    OnDisableInteraction.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
