#pragma once
// The command tree behind the preloader view: loads and resolves the player's data, starts the
// main-menu music, lets the splash finish, asks for consent, starts the online services, checks
// the build and clears the asset cache, reporting a weighted progress and a short status text.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace platform::ui {
class Image;
}

namespace velmo {
class SequentialCommand;
}

namespace kvo::zeph {

class DownloadInitialBundlesCommand;
class LoadingSpinner;
class SFXButton;

class PreloaderCommandSequence : public velmo::VAbstractDisposable,
                                 public std::enable_shared_from_this<PreloaderCommandSequence> {
public:
    static constexpr float PER_LOAD_DATA = 0.1f;
    static constexpr float PER_DOWNLOAD_INITIAL_BUNDLES = 0.8f;
    static constexpr float PER_INIT_DATA = 0.1f;
    static constexpr const char* MUSIC_TRACK = "MusicMainMenu.asset";

    using SplashScreensCompleteHandler = std::function<void(void*, const velmo::EventArgs&)>;

    // The first three go to the splash step; the handler is called with this sequence as sender
    // when the splash part of the start is over. Builds the tree; nothing runs before Execute.
    PreloaderCommandSequence(SFXButton* skipButton, platform::ui::Image* fadeOverlay,
                             LoadingSpinner* loadingSpinner,
                             SplashScreensCompleteHandler onSplashScreensComplete);
    ~PreloaderCommandSequence() override;

    // Raised whenever the total progress is recomputed.
    platform::Event<> OnProgress;
    // Raised once, after the whole tree has completed.
    platform::Event<> OnComplete;

    // Runs the tree. Call once.
    void Execute();

    // 0 to 1: data x 0.1 + download x 0.8 + start-up x 0.1.
    float Progress() const { return m_TotalProgress; }
    const std::string& FlavourText() const { return m_FlavourText; }
    void SetFlavourText(std::string text) { m_FlavourText = std::move(text); }

protected:
    void DisposeSelf() override;

private:
    void BuildTree(SFXButton* skipButton, platform::ui::Image* fadeOverlay, LoadingSpinner* loadingSpinner);
    void SetLoadDataProgress(float progress);
    void SetInitDataProgress(float progress);
    void SetDownloadProgress(float progress);
    void UpdateTotalProgress();
    void DispatchSplashScreensComplete();
    void HandleDownloadComplete();
    void HandleTreeComplete();

    std::string m_FlavourText;
    std::shared_ptr<velmo::SequentialCommand> m_PreloadSequence;
    std::shared_ptr<DownloadInitialBundlesCommand> m_DownloadInitialBundlesCommand;
    velmo::EventHandler m_OnSplashScreensComplete;
    float m_LoadDataProgress = 0.0f;
    float m_InitDataProgress = 0.0f;
    float m_DownloadProgress = 0.0f;
    float m_TotalProgress = 0.0f;
};

}  // namespace kvo::zeph
