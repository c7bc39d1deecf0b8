/*
 * Turning and fading run separately: the turn is a listener on the shared update handle, the fade
 * a tween on the image. A show starts both, while a hide lets the image turn until the fade has
 * ended and only then detaches the listener. onCreate has to run before the first show, since it
 * provides the handle.
 */
#include "ui/widgets/loading_spinner.hpp"

#include <utility>

#include "framework/delayed/update_handle.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<velmo::UpdateHandle> s_UpdateHandle;
}  // namespace

PLATFORM_RESET_HOOK(zephLoadingSpinner) {
    s_UpdateHandle = nullptr;
}

std::shared_ptr<velmo::UpdateHandle> LoadingSpinner::SharedUpdateHandle() {
    return s_UpdateHandle;
}

void LoadingSpinner::onCreate() {
    VBehaviour::onCreate();
    // A disposed handle is replaced as well, so a spinner created later can still turn.
    if (!s_UpdateHandle || s_UpdateHandle->IsDisposed())
        s_UpdateHandle = velmo::UpdateHandle::Create(UPDATE_HANDLE_ID);
}

void LoadingSpinner::ShowSpinner() {
    StartRotating();
    // A fade-out still under way has to go first, or it would work against the fade-in and its
    // completion would stop the turning.
    KillTweens();
    FadeIn(false);
}

void LoadingSpinner::HideSpinner(bool isImmediate) {
    HideSpinner(nullptr, isImmediate);
}

void LoadingSpinner::HideSpinner(std::function<void()> onComplete, bool isImmediate) {
    KillTweens();
    FadeOut(isImmediate, [this, onComplete = std::move(onComplete)] {
        StopRotating();
        if (onComplete) onComplete();
        if (Spinner) platform::tween::killTarget(Spinner.get());
    });
}

void LoadingSpinner::StartRotating() {
    // The flag allows one listener per spinner, so repeated shows do not double the speed.
    if (m_IsUpdateEnabled || !s_UpdateHandle) return;
    s_UpdateHandle->OnUpdate.add(this, &LoadingSpinner::HandleOnUpdate);
    m_IsUpdateEnabled = true;
}

void LoadingSpinner::StopRotating() {
    if (!m_IsUpdateEnabled) return;
    if (s_UpdateHandle) s_UpdateHandle->OnUpdate.remove(this, &LoadingSpinner::HandleOnUpdate);
    m_IsUpdateEnabled = false;
}

void LoadingSpinner::HandleOnUpdate() {
    if (!Spinner) return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds turns it by -2 degrees, a full turn takes 3.6 seconds.
    Spinner->object().transform().rotate(
        platform::Vec3(0.0f, 0.0f, SPINNER_ROTATION_SPEED * platform::Time::delta()), platform::Space::Self);
}

void LoadingSpinner::KillTweens() {
    if (!Spinner) return;
    // Tweens are looked up by target, so the transform and the image each need their own call.
    platform::tween::killTarget(&Spinner->object().transform());
    platform::tween::killTarget(Spinner.get());
}

void LoadingSpinner::FadeIn(bool isImmediate) {
    if (!Spinner) return;
    if (isImmediate) {
        Spinner->setAlpha(1.0f);
        return;
    }
    Spinner->setAlpha(0.0f);
    platform::ui::tweenColor(Spinner.get(), Spinner->color().withAlpha(1.0f), FADE_SPEED);
}

void LoadingSpinner::FadeOut(bool isImmediate, std::function<void()> completion) {
    if (!Spinner || isImmediate) {
        if (Spinner) Spinner->setAlpha(0.0f);
        // Runs before HideSpinner returns, and also without an image, so a caller waiting for
        // onComplete is not left hanging.
        completion();
        return;
    }
    const float alpha = Spinner->alpha();
    // The duration shrinks with the remaining alpha to keep the fading speed constant: from 0.4 it
    // takes 0.2 seconds.
    platform::ui::tweenColor(Spinner.get(), Spinner->color().withAlpha(0.0f), alpha * FADE_SPEED)
        .onComplete(std::move(completion));
}

void LoadingSpinner::DisposeSelf() {
    // The shared handle outlives this spinner, so the listener must be removed; the handle itself
    // stays for the others.
    StopRotating();
    KillTweens();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
