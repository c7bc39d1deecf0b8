#pragma once
// The run's screen in "GAME VIEW". It loads the run's libraries, builds the run's Environment
// once its template has loaded and starts the run when it has played in: one ticket is spent,
// the two drop cool-downs go down by one, the start is tracked and the generic loader hides.
// Clearing "GAME VIEW" disposes it and the whole run with it.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_game_controller.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class Environment;
class GameMainContent;
class GameSession;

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

    void InitAfterTemplateLoadComplete() override;

protected:
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void StartRun();

    std::shared_ptr<GameSession> m_GameSession;
    std::shared_ptr<kvo::zeph::Environment> m_Environment;
    bool m_RunStarted = false;
};

// Defines the game-main template.
void RegisterRunTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
