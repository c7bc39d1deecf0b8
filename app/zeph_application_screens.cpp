// Switching between the top-level screens: the main menu, a run and the replay view.
#include <exception>
#include <vector>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tween_system.hpp"
#include "player/data/user_data.hpp"
#include "run/game/game_main_controller.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/game_session_util.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/run/view_game_controller.hpp"
#include "ui/run/view_game_replay_controller.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

namespace {
constexpr const char* GAME_VIEW_GROUP = "GAME VIEW";
constexpr const char* RUN_LOADER_HEADER = "LOADING";
constexpr const char* RUN_LOADER_MESSAGE = "Your show will begin shortly";
}  // namespace

void ZEPHApplication::GoToMainMenu() {
    if (!m_ContentManager) return;
    m_ContentManager->Show(std::make_shared<ViewMainController>(), false);
}

void ZEPHApplication::GoToGame(EpisodeType episode, EpisodeStageType stage, CharacterType character) {
    std::shared_ptr<GameSession> gameSession;
    try {
        gameSession = GameSessionUtil::CreateGameSession(episode, stage, character);
    } catch (const std::exception& e) {
        // No run can be built from the content: the player stays where they are.
        platform::log::error(std::string("[ZEPH Application] - Couldn't create the run: ") + e.what());
        return;
    }

    std::vector<std::string> libraries = GameMainController::RequiredLibrariesForGameSessionVO(*gameSession);
    for (const std::vector<std::string>& more :
         {ViewGameController::RequiredLibrariesForGameSessionVO(*gameSession),
          PromptGameOverController::RequiredLibrariesForGameSessionVO(*gameSession)})
        libraries.insert(libraries.end(), more.begin(), more.end());
    std::erase(libraries, std::string());
    // The loader only answers whether the libraries are on the device; a library the asset
    // manager does not know is not on it.
    bool downloaded = false;
    try {
        auto loader = std::make_shared<LibraryLoader>(std::move(libraries));
        downloaded = loader->IsDownloaded();
        loader->Dispose();
    } catch (const std::exception& e) {
        platform::log::warning(std::string("[ZEPHApplication] - ") + e.what());
    }
    const bool canStart = IsConnectedToNetwork || downloaded;
    if (canStart) {
        BeginGame(std::move(gameSession));
        return;
    }
    std::shared_ptr<ErrorGenericDataVO> vo = ErrorGenericDataVO::Create();
    vo->AddHeaderRaw("MISSING DATA")
        ->AddMessageTitleRaw("DOWNLOAD REQUIRED")
        ->AddMessageBodyRaw(
            "WE'RE UNABLE TO DOWNLOAD THE DATA REQUIRED TO LET YOU TO PLAY THIS EPISODE WITH THE CHARACTER "
            "YOU'VE SELECTED, PLEASE CHECK YOUR CONNECTION AND TRY AGAIN.")
        ->AddWhiteButtonRaw("OK", [] {
            if (ZEPHApplication* app = ZEPHApplication::Instance()) app->RestartAppDueToNoConnectionRetry();
        });
    ShowGenericError(vo, DEFAULT_DIALOG_GROUP);
}

void ZEPHApplication::BeginGame(std::shared_ptr<GameSession> gameSession) {
    HasPlayedLevelThisSession = true;
    auto controller = std::make_shared<GameMainController>(std::move(gameSession));
    std::weak_ptr<GameMainController> weak = controller;
    auto show = [this, weak] {
        std::shared_ptr<GameMainController> pending = weak.lock();
        if (pending && !pending->IsDisposed() && m_ContentManager) m_ContentManager->Show(pending, false);
    };
    if (m_GenericLoader) {
        // The loader keeps the controller's progress source; the callback holds the controller.
        m_GenericLoader->Show(
            controller->GetContentLoadProgress(), [controller, show] { show(); }, RUN_LOADER_HEADER,
            RUN_LOADER_MESSAGE);
    } else if (m_ContentManager) {
        m_ContentManager->Show(controller, false);
    }
}

void ZEPHApplication::CleanUpGame() {
    platform::tween::killAll(false);
    if (velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance()) {
        for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss})
            audio->GetGroup(static_cast<int32_t>(group)).StopAll();
    }
    if (platform::render::Camera* camera = m_GameCamera3D.get()) {
        platform::Object& cameraObject = camera->object();
        if (platform::Object* root = m_Game3DContentRoot.get())
            cameraObject.transform().setParent(&root->transform());
        cameraObject.setActive(false);
    }
    if (velmo::ContentGroup* group = GetContentGroup(GAME_VIEW_GROUP)) group->Clear();
}

void ZEPHApplication::ExitGameToMainMenu() {
    CleanUpGame();
    GoToMainMenu();
}

void ZEPHApplication::ExitGameToReplay(EpisodeType episode, EpisodeStageType stage, CharacterType character) {
    std::shared_ptr<kvo::zeph::UserData> userData = UserData();
    const int32_t tickets = userData ? userData->EnergyAmount() : 0;
    CleanUpGame();
    if (tickets <= 0) {
        GoToMainMenu();
        return;
    }
    if (m_ContentManager)
        m_ContentManager->Show(std::make_shared<ViewGameReplayController>(episode, stage, character), false);
}

}  // namespace kvo::zeph
