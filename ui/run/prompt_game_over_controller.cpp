#include "ui/run/prompt_game_over_controller.hpp"

#include "run/definitions/character_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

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

}  // namespace kvo::zeph
