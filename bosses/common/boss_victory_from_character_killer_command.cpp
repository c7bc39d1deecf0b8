#include "bosses/common/boss_victory_from_character_killer_command.hpp"

#include "actors/abstract_actor.hpp"
#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/i_character_killer.hpp"
#include "actors/i_game_over_prompt.hpp"
#include "actors/run_host.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

BossVictoryFromCharacterKillerCommand::BossVictoryFromCharacterKillerCommand(ICharacterKiller* killer)
    : m_KillerActor(dynamic_cast<AbstractActor*>(killer)),
      m_Killer(killer),
      m_IsKillerAnActor(dynamic_cast<AbstractActor*>(killer) != nullptr) {}

BossVictoryFromCharacterKillerCommand::~BossVictoryFromCharacterKillerCommand() = default;

ICharacterKiller* BossVictoryFromCharacterKillerCommand::Killer() const {
    // A killer that is not an actor has no handle to follow.
    if (!m_IsKillerAnActor) return m_Killer;
    return m_KillerActor ? m_Killer : nullptr;
}

void BossVictoryFromCharacterKillerCommand::ExecuteActual() {
    if (RunHost* host = RunHost::Current())
        m_GameOverController = host->ShowGameOverPrompt({.DidPlayerWin = false});
    if (m_GameOverController)
        m_GameOverController->OnBeginShowingCards.add(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnBeginShowingCards);
    ICharacterKiller* killer = Killer();
    if (!killer) {
        HandleOnHandleCharacterKilledComplete(nullptr, velmo::EventArgs());
        return;
    }
    killer->OnHandleCharacterKilledComplete().add(
        this, &BossVictoryFromCharacterKillerCommand::HandleOnHandleCharacterKilledComplete);
    m_IsSubscribedToKiller = true;
    killer->OnHandleCharacterKilled();
}

void BossVictoryFromCharacterKillerCommand::HandleOnHandleCharacterKilledComplete(void*,
                                                                                  const velmo::EventArgs&) {
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    UnsubscribeKiller();
    if (IsDisposed()) return;
    GameDataManager* registry = GameDataManager::Instance();
    if (Character* character = registry ? registry->Character.get() : nullptr) character->DeathByObstacle();
    if (kvo::zeph::Boss* boss = Boss()) boss->CharacterDeathByObstacle();
    Wait(END_WAIT_DURATION, [this] { ShowGameOver(); });
}

void BossVictoryFromCharacterKillerCommand::HandleOnBeginShowingCards() {
    // The player skipped: the prompt shows its cards by itself.
    ForgetPrompt();
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

void BossVictoryFromCharacterKillerCommand::ShowGameOver() {
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    std::shared_ptr<IGameOverPrompt> prompt = m_GameOverController;
    ForgetPrompt();
    if (prompt) prompt->BeginShowingCards();
    CompleteCommand();
}

void BossVictoryFromCharacterKillerCommand::UnsubscribeKiller() {
    if (!m_IsSubscribedToKiller) return;
    m_IsSubscribedToKiller = false;
    if (ICharacterKiller* killer = Killer())
        killer->OnHandleCharacterKilledComplete().remove(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnHandleCharacterKilledComplete);
}

void BossVictoryFromCharacterKillerCommand::ForgetPrompt() {
    if (m_GameOverController)
        m_GameOverController->OnBeginShowingCards.remove(
            this, &BossVictoryFromCharacterKillerCommand::HandleOnBeginShowingCards);
    m_GameOverController = nullptr;
}

void BossVictoryFromCharacterKillerCommand::DisposeSelf() {
    UnsubscribeKiller();
    ForgetPrompt();
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
