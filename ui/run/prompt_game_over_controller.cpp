#include "ui/run/prompt_game_over_controller.hpp"

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"
#include "platform/ui/ui_templates.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

PromptGameOverController::PromptGameOverController(GameOverPromptData gameOverPromptData)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_GameOverPromptData(gameOverPromptData) {}

PromptGameOverController::~PromptGameOverController() = default;

std::vector<std::string> PromptGameOverController::RequiredLibrariesForGameSessionVO(
    const GameSession& gameSession) {
    std::vector<std::string> keys = {"LibraryGameOverUIAssets",     "LibraryNECUIAssets",
                                     "LibraryStoreIconsUIAssets",   "LibraryGoalsUIAssets",
                                     "LibraryAbilityIconsUIAssets", "LibraryGenericDialogSpritesAssets",
                                     "LibraryCoreUIAssets",         "LibraryAudioInitial"};
    std::shared_ptr<CharacterDefinition> character =
        gameSession.CharacterSession ? gameSession.CharacterSession->Definition() : nullptr;
    if (character && gameSession.EpisodeSession && gameSession.EpisodeSession->Definition)
        keys.push_back(
            gameSession.EpisodeSession->Definition->GetGameOverWinAssetLibraryForCharacter(character->Type));
    if (character) keys.push_back(character->CharacterUIAssetLibrary);
    return keys;
}

void PromptGameOverController::BeginShowingCards() {
    if (IsDisposed()) return;
    if (State() != velmo::ContentState::PlayedIn) {
        if (!m_HasRegisteredDelayedBeginShowingCards) {
            m_HasRegisteredDelayedBeginShowingCards = true;
            OnPlayInComplete.add(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
        }
        return;
    }
    if (m_HasBegunShowingCards) return;
    m_HasBegunShowingCards = true;
    OnBeginShowingCards.raise();
    InputManager::Instance()->DispatchGamePaused();
}

void PromptGameOverController::HandleDelayedBeginShowingCards(void*, const velmo::EventArgs&) {
    OnPlayInComplete.remove(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
    BeginShowingCards();
}

void PromptGameOverController::HandleOnRevive() {
    if (IsDisposed() || m_GameOverPromptData.DidPlayerWin) return;
    GameDataManager* registry = GameDataManager::Instance();
    std::shared_ptr<GameSession> session = registry ? registry->GameSession : nullptr;
    if (!session) return;
    session->IsRevive = true;
    if (Character* character = registry->Character.get()) character->Revive();
    if (Boss* boss = registry->Boss.get()) boss->ResetForRevive();
    ClearSelf();
    session->HandleRevive();
}

void PromptGameOverController::DisposeSelf() {
    OnPlayInComplete.remove(this, &PromptGameOverController::HandleDelayedBeginShowingCards);
    OnBeginShowingCards.clear();
    AbstractZEPHController::DisposeSelf();
}

void RegisterPromptGameOverTemplates(platform::Templates& templates) {
    templates.define(
        PromptGameOverController::CONTENT_TEMPLATE_ID,
        [](platform::TemplateContext&, platform::Object& root) {
            UILayout::AddCameraCanvas(root);
            root.add<PromptGameOverContent>();
        },
        platform::ui::rectTransformFactory());
}

}  // namespace kvo::zeph
