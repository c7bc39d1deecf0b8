#include "run/sessions/game_session_util.hpp"

#include <stdexcept>
#include <utility>

#include "run/definitions/definition_context.hpp"
#include "run/definitions/difficulty_scaling.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

namespace {
std::shared_ptr<GameDefinition> ApplicationContent() {
    DefinitionContext* context = DefinitionContext::Current();
    std::shared_ptr<GameDefinition> content = context ? context->GetGameDefinition() : nullptr;
    if (!content)
        throw std::logic_error("[GameSessionUtil] - There is no game definition to build a run from");
    return content;
}

float RunSpeed() {
    const std::shared_ptr<GameDefinition> content = ApplicationContent();
    if (!content->InitialSetup)
        throw std::logic_error("[GameSessionUtil] - The content has no InitialSetupDefinition");
    return content->InitialSetup->InitialCharacterSpeed * DifficultyScaling::CharacterSpeedMultiplier();
}
}  // namespace

std::shared_ptr<GameSession> GameSessionUtil::CreateGameSession(EpisodeType episode, EpisodeStageType stage,
                                                                CharacterType character) {
    const std::shared_ptr<GameDefinition> content = ApplicationContent();
    auto session = std::make_shared<GameSession>(content);
    const std::shared_ptr<EpisodeDefinition>& episodeDefinition =
        content->GetEpisodeDefinitionByType(episode);
    const std::shared_ptr<StageDefinition>& stageDefinition = content->GetStageDefinitionByType(stage);
    const std::shared_ptr<CharacterDefinition>& characterDefinition =
        content->GetCharacterDefinitionByType(character);
    const std::shared_ptr<BossDefinition>& bossDefinition =
        content->GetBossDefinitionByID(episodeDefinition->BossID);
    session->SetVuzezEdirFromPickups(0);
    session->SetVuzezEdirFromKills(0);
    session->EpisodeSession = CreateEpisodeSessionFromDefinition(episodeDefinition, stageDefinition);
    session->CharacterSession = CreateCharacterSessionFromDefinition(characterDefinition);
    session->BossSession = CreateBossSessionFromDefinition(bossDefinition, stageDefinition);
    return session;
}

std::shared_ptr<EpisodeSession> GameSessionUtil::CreateEpisodeSessionFromDefinition(
    std::shared_ptr<EpisodeDefinition> episode, std::shared_ptr<StageDefinition> stage) {
    return std::make_shared<EpisodeSession>(std::move(episode), std::move(stage));
}

std::shared_ptr<CharacterSession> GameSessionUtil::CreateCharacterSessionFromDefinition(
    std::shared_ptr<CharacterDefinition> character) {
    auto session = std::make_shared<CharacterSession>(std::move(character));
    session->Speed = RunSpeed();
    return session;
}

std::shared_ptr<BossSession> GameSessionUtil::CreateBossSessionFromDefinition(
    std::shared_ptr<BossDefinition> boss, std::shared_ptr<StageDefinition> stage) {
    auto session = std::make_shared<BossSession>(std::move(boss), std::move(stage));
    session->Speed = RunSpeed();
    return session;
}

}  // namespace kvo::zeph
