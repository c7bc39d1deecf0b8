#pragma once
// The spinning image shown while something loads. It fades in over half a second, turns clockwise
// at a constant speed on screen, and either vanishes at once or fades out. Every spinner turns on
// one update handle, made by the first spinner and kept for the rest of the run.
#include <functional>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class LoadingSpinner : public velmo::VBehaviour {
public:
    // Seconds of a full fade in or out.
    static constexpr float FADE_SPEED = 0.5f;
    // Degrees per second about the image's own forward axis (negative: clockwise on screen).
    static constexpr float SPINNER_ROTATION_SPEED = -100.0f;
    static constexpr const char* UPDATE_HANDLE_ID = "LoadingSpinner";

    LoadingSpinner() = default;

    // The turning image; set in the template.
    platform::Ref<platform::ui::Image> Spinner;

    // Starts turning, stops any running fade and fades in from alpha 0.
    void ShowSpinner();
    void HideSpinner(bool isImmediate);
    // Stops any running fade and fades out (immediately: alpha 0 at once); then stops turning and
    // calls onComplete. A hide that interrupts an earlier one drops the earlier callback.
    void HideSpinner(std::function<void()> onComplete, bool isImmediate);

    bool IsTurning() const { return m_IsUpdateEnabled; }

    // The handle every spinner turns on; null before the first spinner was created.
    static std::shared_ptr<velmo::UpdateHandle> SharedUpdateHandle();

    void onCreate() override;

protected:
    void DisposeSelf() override;

private:
    void StartRotating();
    void StopRotating();
    void HandleOnUpdate();
    void KillTweens();
    void FadeIn(bool isImmediate);
    void FadeOut(bool isImmediate, std::function<void()> completion);

    bool m_IsUpdateEnabled = false;
};

}  // namespace kvo::zeph
