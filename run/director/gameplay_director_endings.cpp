// The director's set-up hooks, the boss clock and the endings of a run.
#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/i_game_over_prompt.hpp"
#include "actors/run_host.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/spawning/spawn_pattern_manager.hpp"

namespace kvo::zeph {

namespace {
constexpr float MUSIC_DELAY_SECONDS = 0.2f;
}  // namespace

void GameplayDirector::Init() {
    if (kvo::zeph::Character* character = Character()) {
        character->OnRevive.add(this, &GameplayDirector::HandleOnCharacterRevive);
        m_RevivingCharacter = character;
    }
    if (RunHost* host = RunHost::Current())
        host->PlayMusicLoopTrack(m_ActiveEpisode->MusicAssetKey, MUSIC_DELAY_SECONDS);
}

void GameplayDirector::Update(float) {}

void GameplayDirector::CharacterDeathTriggered(AbstractActor* causee) {
    Dispatch("CharacterDeathTriggered", causee);
    // The first death only, and none after the boss's.
    if (IsBossDead || m_IsCharacterDead) return;
    m_IsCharacterDead = true;
    if (GameSession* session = m_GameDataManager->GameSession.get()) session->HandleGameOver();
}

void GameplayDirector::BossDeathTriggered() {
    Dispatch("BossDeathTriggered");
    GameSession* session = m_GameDataManager->GameSession.get();
    if (!session) return;
    session->HandleGameOver();
    const BossSession* bossSession = session->BossSession.get();
    if (bossSession && bossSession->Definition()) session->AwardBossKill(*bossSession->Definition());
    const bool nightmare = bossSession && StageConstants::IsNightmareStage(bossSession->Stage());
    if (!nightmare) {
        if (RunHost* host = RunHost::Current())
            m_GameOverController = host->ShowGameOverPrompt({.DidPlayerWin = true});
    }
}

void GameplayDirector::ShowGameOver() {
    std::shared_ptr<IGameOverPrompt> prompt = std::move(m_GameOverController);
    m_GameOverController = nullptr;
    if (prompt) prompt->BeginShowingCards();
}

void GameplayDirector::HandleOnCharacterRevive() {
    if (m_SpawnPatternManager) m_SpawnPatternManager->Resume();
    m_IsCharacterDead = false;
}

}  // namespace kvo::zeph
