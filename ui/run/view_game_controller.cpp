#include "ui/run/view_game_controller.hpp"

#include "run/definitions/character_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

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

}  // namespace kvo::zeph
