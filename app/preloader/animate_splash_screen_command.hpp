#pragma once
// The splash step of the preloader: fades the overlay to black and completes once both that fade
// and the start-up work before the title are done. While the fade is over and the work still runs,
// the loading spinner shows. The display path (FadeIn) fades the overlay away, holds, and fades back;
// a tap on the button cuts it short.
#include <memory>

#include "framework/commands/abstract_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class LoadingSpinner;
class SFXButton;

class AnimateSplashScreenCommand : public velmo::AbstractCommand {
public:
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float DISPLAY_TIME = 1.0f;
    static constexpr const char* UPDATE_HANDLE_ID = "Showing Splash Logos";

    // Any of the three may be null: the timing stays the same.
    AnimateSplashScreenCommand(SFXButton* tapButton, platform::ui::Image* fadeOverlay,
                               LoadingSpinner* loadingSpinner);
    ~AnimateSplashScreenCommand() override;

    // The start-up work before the title has completed.
    void HandleOnPreTitleCommandComplete();

    // Fades the overlay to transparent black, holds for DISPLAY_TIME, then fades out again.
    void FadeIn();

    bool HasFadeCompleted() const { return m_HasFadeCompleted; }
    bool HasPreTitleCommandCompleted() const { return m_HasPreTitleCommandCompleted; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void FadeOut();
    void EarlyFadeOut();
    void Hold();
    void HandleOnFadeComplete();
    void KillOverlayTweens();
    void RemoveTapListener();

    platform::Ref<SFXButton> m_TapButton;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    platform::Ref<platform::ui::Image> m_FadeOverlay;
    platform::Ref<LoadingSpinner> m_LoadingSpinner;
    bool m_HasFadeCompleted = false;
    bool m_HasPreTitleCommandCompleted = false;
    bool m_IsListeningForTap = false;
};

}  // namespace kvo::zeph
