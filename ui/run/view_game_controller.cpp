#include "ui/run/view_game_controller.hpp"

#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/ui_templates.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/environment/world_bend_manager.hpp"
#include "run/input/character_input_control.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace {
// Content without a library of its own names none.
std::vector<std::string> LibrariesOf(const GameSession* gameSession) {
    if (!gameSession) return {};
    std::vector<std::string> keys = ViewGameController::RequiredLibrariesForGameSessionVO(*gameSession);
    std::erase(keys, std::string());
    return keys;
}
}  // namespace

ViewGameController::ViewGameController(std::shared_ptr<GameSession> gameSession)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, LibrariesOf(gameSession.get())),
      m_GameSession(std::move(gameSession)) {}

ViewGameController::~ViewGameController() = default;

std::vector<std::string> ViewGameController::RequiredLibrariesForGameSessionVO(
    const GameSession& gameSession) {
    std::vector<std::string> keys = {"LibraryGameViewUIAssets", "LibraryGPCommonUIAssets",
                                     "LibraryGoalsUIAssets",    "LibraryAbilityIconsUIAssets",
                                     "LibraryCoreUIAssets",     "LibraryAudioInitial"};
    if (gameSession.BossSession) keys.push_back(gameSession.BossSession->BossUIAssetLibrary());
    if (gameSession.CharacterSession) {
        if (std::shared_ptr<CharacterDefinition> character = gameSession.CharacterSession->Definition())
            keys.push_back(character->CharacterUIAssetLibrary);
    }
    return keys;
}

void ViewGameController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    WorldBendManager::ToggleBend(true);
}

void ViewGameController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (m_HasEndedIntro) return;
    m_HasEndedIntro = true;
    // The episode intro has no frames of its own yet: it ends as soon as the view is in, and the
    // in-run display with its statistics shows.
    if (m_GameSession) m_GameSession->StartStatsTimer();
    InputManager::Instance()->DispatchGameResumed();
}

void ViewGameController::DisposeSelf() {
    if (m_GameSession && m_HasEndedIntro) m_GameSession->PauseStatsTimer();
    m_GameSession = nullptr;
    AbstractZEPHController::DisposeSelf();
}

void RegisterViewGameTemplates(platform::Templates& templates) {
    templates.define(
        ViewGameController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            UILayout::AddCameraCanvas(root);
            ViewGameContent* content = root.add<ViewGameContent>();
            content->InputControl = UILayout::Stretched("InputControl", root)->add<CharacterInputControl>();
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
