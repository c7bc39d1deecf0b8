/*
 * Runs the splash screen's black overlay and completes the command once two things have happened
 * in either order: the fade to black has ended and the pre-title command has finished. FadeIn
 * clears the overlay, Hold waits, and FadeOut covers the screen again; a tap during the fade-in
 * goes straight to black. Whichever of the two events comes first only sets its flag, and the
 * second one calls CompleteCommand. If the fade ends first, the spinner shows during the remaining
 * wait.
 */
#include "app/preloader/animate_splash_screen_command.hpp"

#include <utility>

#include "framework/delayed/update_handle.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

AnimateSplashScreenCommand::AnimateSplashScreenCommand(SFXButton* tapButton, platform::ui::Image* fadeOverlay,
                                                       LoadingSpinner* loadingSpinner)
    : m_TapButton(tapButton),
      m_UpdateHandle(velmo::UpdateHandle::Create(UPDATE_HANDLE_ID)),
      m_FadeOverlay(fadeOverlay),
      m_LoadingSpinner(loadingSpinner) {}

AnimateSplashScreenCommand::~AnimateSplashScreenCommand() = default;

// Execution starts with the fade to black; FadeIn is a separate entry.
void AnimateSplashScreenCommand::ExecuteActual() {
    if (m_LoadingSpinner) m_LoadingSpinner->HideSpinner(true);
    FadeOut();
}

void AnimateSplashScreenCommand::FadeIn() {
    if (IsDisposed()) return;
    // The flag keeps a repeated call from adding the tap handler twice.
    if (m_TapButton && !m_IsListeningForTap) {
        m_TapButton->onClick.add(this, &AnimateSplashScreenCommand::EarlyFadeOut);
        m_IsListeningForTap = true;
    }
    if (m_FadeOverlay) {
        platform::ui::tweenColor(m_FadeOverlay.get(), platform::Color(0.0f, 0.0f, 0.0f, 0.0f), FADE_TIME)
            .onComplete([this] { Hold(); });
    } else {
        // With no overlay to act as target, the tween is tied to this command so that
        // KillOverlayTweens can still find it.
        platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, FADE_TIME)
            .target(this)
            .onComplete([this] { Hold(); });
    }
}

void AnimateSplashScreenCommand::Hold() {
    // A tap can only cut the fade-in short; from here the display time runs on its own.
    RemoveTapListener();
    if (m_UpdateHandle) m_UpdateHandle->CallLaterSeconds(DISPLAY_TIME, [this] { FadeOut(); });
}

void AnimateSplashScreenCommand::EarlyFadeOut() {
    RemoveTapListener();
    // The fade-in must be stopped before the alpha is read; left running, it would also pull the
    // overlay back to clear and call Hold.
    KillOverlayTweens();
    const float alpha = m_FadeOverlay ? m_FadeOverlay->alpha() : 1.0f;
    if (m_FadeOverlay) {
        // The time matches the darkness still missing: from alpha 0.25 the fade takes 0.75 s, and
        // from full black it takes none.
        platform::ui::tweenColor(m_FadeOverlay.get(), platform::Color(0.0f, 0.0f, 0.0f, 1.0f), 1.0f - alpha)
            .onComplete([this] { HandleOnFadeComplete(); });
    } else {
        HandleOnFadeComplete();
    }
}

void AnimateSplashScreenCommand::FadeOut() {
    if (IsDisposed()) return;
    // Without an overlay a tween of the same length keeps the timing.
    if (m_FadeOverlay) {
        platform::ui::tweenColor(m_FadeOverlay.get(), platform::Color(0.0f, 0.0f, 0.0f, 1.0f), FADE_TIME)
            .onComplete([this] { HandleOnFadeComplete(); });
    } else {
        platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, FADE_TIME)
            .target(this)
            .onComplete([this] { HandleOnFadeComplete(); });
    }
}

void AnimateSplashScreenCommand::HandleOnFadeComplete() {
    if (IsDisposed()) return;
    // More than one fade to black may be running by now; killing the rest, and disposing the
    // handle with its delayed calls, keeps this step from running again.
    KillOverlayTweens();
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    if (m_HasPreTitleCommandCompleted) {
        CompleteCommand();
        return;
    }
    m_HasFadeCompleted = true;
    if (m_LoadingSpinner) m_LoadingSpinner->ShowSpinner();
}

// If the screen is already black the command completes at once. Otherwise the hold is cut short,
// the fade to black starts, and HandleOnFadeComplete finishes the command through the flag set
// here.
void AnimateSplashScreenCommand::HandleOnPreTitleCommandComplete() {
    if (IsDisposed()) return;
    if (m_HasFadeCompleted) {
        if (m_LoadingSpinner) m_LoadingSpinner->HideSpinner(true);
        CompleteCommand();
        return;
    }
    // Cancels the waiting call from Hold, which would otherwise start another fade-out later.
    if (m_UpdateHandle) m_UpdateHandle->CancelAllDelayedCalls();
    FadeOut();
    m_HasPreTitleCommandCompleted = true;
}

// Covers both kinds of tween: those on the overlay and the timing tweens tied to this command.
void AnimateSplashScreenCommand::KillOverlayTweens() {
    if (m_FadeOverlay) platform::tween::killTarget(m_FadeOverlay.get());
    platform::tween::killTarget(this);
}

void AnimateSplashScreenCommand::RemoveTapListener() {
    if (!m_IsListeningForTap) return;
    m_IsListeningForTap = false;
    if (m_TapButton) m_TapButton->onClick.remove(this, &AnimateSplashScreenCommand::EarlyFadeOut);
}

// The listener and the tweens go first, because removing them needs the button and overlay
// pointers cleared below, and their callbacks use this object.
void AnimateSplashScreenCommand::DisposeSelf() {
    RemoveTapListener();
    KillOverlayTweens();
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    m_TapButton = nullptr;
    m_FadeOverlay = nullptr;
    m_LoadingSpinner = nullptr;
    AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
