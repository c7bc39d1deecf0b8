#pragma once
// Base of the boss's victories: it binds the run registry and keeps the game-over prompt that a
// victory opens as a loss while its kill sequence plays. The player's skip on the prompt (its
// cards begin by themselves) completes the victory once; ShowGameOver starts the cards of a
// prompt still kept and completes. Not executable by itself.
#include <memory>

#include "bosses/common/boss_base_command.hpp"

namespace kvo::zeph {

class GameDataManager;
class IGameOverPrompt;

class BossBaseVictoryCommand : public BossBaseCommand {
public:
    BossBaseVictoryCommand();
    ~BossBaseVictoryCommand() override;

    kvo::zeph::GameDataManager* GameDataManager() const { return m_GameDataManager; }
    // The prompt while the command keeps it, or null.
    const std::shared_ptr<IGameOverPrompt>& GameOverController() const { return m_GameOverController; }

protected:
    void DisposeSelf() override;

    // Opens the prompt as a loss and listens for the skip.
    void PreloadGameOver();
    void ShowGameOver();

private:
    void HandleOnBeginShowingCards();
    void ForgetPrompt();

    kvo::zeph::GameDataManager* m_GameDataManager = nullptr;
    std::shared_ptr<IGameOverPrompt> m_GameOverController;
};

}  // namespace kvo::zeph
