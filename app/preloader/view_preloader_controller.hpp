#pragma once
// The first screen of the game, in "Gui VIEW". After its play-in it runs the preloader tree and
// follows its progress, reveals the title when the splash part is over, offers the tap to begin
// when the tree has completed, and on the tap runs the tap-to-begin tree, which goes on to the
// main menu. Every fade of the view lasts ANIMATION_DURATION.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class AppStartupCommandSequence;
class PreloaderCommandSequence;
class ViewPreloaderContent;

class ViewPreloaderController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewPreloader_VProc.template";
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr const char* NO_TREE_FLAVOUR_TEXT = "Welcome";
    static const std::vector<std::string>& RequiredLibraries();

    ViewPreloaderController();
    ~ViewPreloaderController() override;

    void InitAfterTemplateLoadComplete() override;

    // The running preloader tree (null before play-in and once it has completed) and the
    // tap-to-begin tree (null until the tap).
    const std::shared_ptr<PreloaderCommandSequence>& PreloadSequence() const { return m_PreloadSequence; }
    const std::shared_ptr<AppStartupCommandSequence>& AppStartupSequence() const {
        return m_AppStartupSequence;
    }
    ViewPreloaderContent* Content() const { return m_Content.get(); }

protected:
    // Nothing to prepare: no load progress is polled and no loader shows for this view.
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;
    void DisposeSelf() override;

private:
    void InitBuildNumber();
    void SetFlavourText(const std::string& text);
    void HandleOnProgress();
    void HandleOnSplashScreensComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnPreloadComplete();
    void SwitchBottomPanel();
    void HandleOnTapToBegin();
    void KillSequence();
    void DisposePreloadSequence();

    std::shared_ptr<PreloaderCommandSequence> m_PreloadSequence;
    std::shared_ptr<AppStartupCommandSequence> m_AppStartupSequence;
    platform::Ref<ViewPreloaderContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    bool m_IsListeningForTap = false;
};

}  // namespace kvo::zeph
