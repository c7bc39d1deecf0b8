#pragma once
// The run's screen in "GAME VIEW". It loads the run's libraries and brings the HUD's and the
// game-over prompt's onto the disk, builds the run's Environment once its template has loaded and
// shows the HUD; when the HUD has played in it starts the run: one ticket is spent, the two drop
// cool-downs go down by one, the start is tracked, the generic loader hides and the simulation
// starts. A world that cannot be built is logged and the player goes back to the main menu.
// Clearing "GAME VIEW" disposes it and the whole run with it.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_game_controller.hpp"

#include "platform/core/ref.hpp"

namespace platform {
class Templates;
}
namespace velmo {
class LibraryHandle;
}

namespace kvo::zeph {

class Environment;
class GameMainContent;
class GameSession;
class ViewGameController;

class GameMainController : public AbstractZEPHGameController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "GAME VIEW";
    static constexpr const char* CONTENT_TEMPLATE_ID = "GameMain_VProc.template";

    // Sets GameSession::IS_IN_GAME.
    explicit GameMainController(std::shared_ptr<GameSession> gameSession);
    ~GameMainController() override;

    // The run's own libraries, in load order; duplicates stay.
    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);

    const std::shared_ptr<kvo::zeph::ContentLoadProgress>& GetContentLoadProgress() const {
        return ContentLoadProgress();
    }
    const std::shared_ptr<GameSession>& Session() const { return m_GameSession; }
    const std::shared_ptr<kvo::zeph::Environment>& Environment() const { return m_Environment; }
    const std::shared_ptr<kvo::zeph::ViewGameController>& ViewGameController() const {
        return m_ViewGameController;
    }
    // Whether the HUD has played in and the simulation was started.
    bool IsRunStarted() const { return m_RunStarted; }

    void InitAfterTemplateLoadComplete() override;

    // 0.1 × template + 0.1 × own load + 0.8 × the download to disk.
    float GetLoadingProgress() const override;
    // 0.4 × own download + 0.3 × the HUD's + 0.3 × the prompt's.
    float GetDownloadToDiskProgress() const;

protected:
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void StartRun();
    void HandleViewGamePlayInComplete(void* sender, const velmo::EventArgs& args);
    void AddDownload(velmo::SequentialCommand& sequence, const char* identifier,
                     const std::vector<std::string>& libraries, platform::Ref<velmo::LibraryHandle>& handle,
                     float& progress);

    std::shared_ptr<GameSession> m_GameSession;
    std::shared_ptr<kvo::zeph::Environment> m_Environment;
    std::shared_ptr<kvo::zeph::ViewGameController> m_ViewGameController;
    platform::Ref<velmo::LibraryHandle> m_ViewGameControllerAssetsToDownload;
    platform::Ref<velmo::LibraryHandle> m_PromptGameOverControllerAssetsToDownload;
    bool m_RunStarted = false;

protected:
    float m_ViewGameControllerAssetsToDownloadProgress = 0.0f;
    float m_PromptGameOverControllerAssetsToDownloadProgress = 0.0f;
};

// Defines the game-main template.
void RegisterRunTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
