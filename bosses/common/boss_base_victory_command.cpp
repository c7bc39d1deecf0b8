/*
 * Keeps the game-over prompt together with one subscription to its card event, and ForgetPrompt
 * ends both at once. The command finishes either through that event, in HandleOnBeginShowingCards,
 * or through a derived class calling ShowGameOver. Both routes forget the prompt and check for the
 * EXECUTING state, so the later one does not complete the command again.
 */
#include "bosses/common/boss_base_victory_command.hpp"

#include "actors/i_game_over_prompt.hpp"
#include "actors/run_host.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

BossBaseVictoryCommand::BossBaseVictoryCommand() : m_GameDataManager(GameDataManager::Instance()) {}

BossBaseVictoryCommand::~BossBaseVictoryCommand() = default;

void BossBaseVictoryCommand::PreloadGameOver() {
    // A repeated preload first lets go of the earlier prompt, whose event could otherwise still
    // complete the command.
    ForgetPrompt();
    if (RunHost* host = RunHost::Current())
        m_GameOverController = host->ShowGameOverPrompt({.DidPlayerWin = false});
    if (m_GameOverController)
        m_GameOverController->OnBeginShowingCards.add(this,
                                                      &BossBaseVictoryCommand::HandleOnBeginShowingCards);
}

void BossBaseVictoryCommand::HandleOnBeginShowingCards() {
    // The local reference keeps the command alive until this handler returns, even if completing
    // it releases its other owners.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    ForgetPrompt();
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

void BossBaseVictoryCommand::ShowGameOver() {
    // When the skip has already completed the victory, a late call from the kill sequence ends
    // here.
    if (State() != velmo::CommandStateEnum::EXECUTING) return;
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    // Forgotten first, so the prompt's own event does not come back here.
    std::shared_ptr<IGameOverPrompt> prompt = m_GameOverController;
    ForgetPrompt();
    if (prompt) prompt->BeginShowingCards();
    CompleteCommand();
}

void BossBaseVictoryCommand::ForgetPrompt() {
    if (m_GameOverController)
        m_GameOverController->OnBeginShowingCards.remove(this,
                                                         &BossBaseVictoryCommand::HandleOnBeginShowingCards);
    m_GameOverController = nullptr;
}

void BossBaseVictoryCommand::DisposeSelf() {
    ForgetPrompt();
    m_GameDataManager = nullptr;
    BossBaseCommand::DisposeSelf();
}

}  // namespace kvo::zeph
