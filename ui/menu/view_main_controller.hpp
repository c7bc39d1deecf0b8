#pragma once
// The main-menu view in "Gui VIEW"; it replaces the preloader view (or a run's screens). Its preload
// shows the generic loader bound to its progress and checks the server messages; once it has
// played in it runs the main-menu checks one after another and unlocks its input when they are done.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"

namespace platform {
class Templates;
}

namespace velmo {
class SequentialCommand;
}

namespace kvo::zeph {

class ViewMainContent : public AbstractZEPHContent {};

class ViewMainController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ViewMain_VProc.template";
    static const std::vector<std::string>& RequiredLibraries();

    ViewMainController();
    ~ViewMainController() override;

    bool IsInputLocked() const { return m_InputLockCount > 0; }
    // Sub-views lock the input while they animate and unlock it afterwards.
    void LockInput();
    void UnlockInput();
    // The checks after play-in have all completed.
    bool MainMenuChecksComplete() const { return m_MainMenuChecksComplete; }

    void InitAfterTemplateLoadComplete() override;

protected:
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void RunMainMenuChecks();
    void HandleMainMenuChecksComplete();

    std::shared_ptr<velmo::SequentialCommand> m_MainMenuChecks;
    int m_InputLockCount = 1;
    bool m_MainMenuChecksComplete = false;
};

void RegisterMainMenuTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
