#pragma once
// Builds the run state before a run starts, from the application's content.
#include <memory>

#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"

namespace kvo::zeph {

class GameSessionUtil {
public:
    GameSessionUtil() = delete;

    // A session on the application content (DefinitionContext) with the episode, stage, character
    // and the episode's boss attached. Throws std::logic_error without content; an id the content
    // lacks fails as its lookup does.
    static std::shared_ptr<GameSession> CreateGameSession(EpisodeType episode, EpisodeStageType stage,
                                                          CharacterType character);

    static std::shared_ptr<EpisodeSession> CreateEpisodeSessionFromDefinition(
        std::shared_ptr<EpisodeDefinition> episode, std::shared_ptr<StageDefinition> stage);
    // The character and the boss run at InitialCharacterSpeed × the difficulty character-speed
    // multiplier of the application content.
    static std::shared_ptr<CharacterSession> CreateCharacterSessionFromDefinition(
        std::shared_ptr<CharacterDefinition> character);
    static std::shared_ptr<BossSession> CreateBossSessionFromDefinition(
        std::shared_ptr<BossDefinition> boss, std::shared_ptr<StageDefinition> stage);
};

}  // namespace kvo::zeph
