#pragma once
// The boss's victory when something other than the boss killed the character (an obstacle, a
// danger, a projectile or a minion): it opens the game-over prompt as a loss, lets the killer play
// its part of the death, then the character's and the boss's, and after a short wait starts the
// prompt's cards. The player's skip on the prompt ends it too.
#include <memory>

#include "bosses/common/boss_base_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class ICharacterKiller;
class IGameOverPrompt;

class BossVictoryFromCharacterKillerCommand : public BossBaseCommand {
public:
    static constexpr float END_WAIT_DURATION = 0.5f;

    explicit BossVictoryFromCharacterKillerCommand(ICharacterKiller* killer);
    ~BossVictoryFromCharacterKillerCommand() override;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    ICharacterKiller* Killer() const;
    void HandleOnHandleCharacterKilledComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnBeginShowingCards();
    void ShowGameOver();
    void UnsubscribeKiller();
    void ForgetPrompt();

    // The killer is an actor: it is followed by a handle, so a culled one is not called.
    platform::Ref<AbstractActor> m_KillerActor;
    ICharacterKiller* m_Killer = nullptr;
    bool m_IsKillerAnActor = false;
    bool m_IsSubscribedToKiller = false;
    std::shared_ptr<IGameOverPrompt> m_GameOverController;
};

}  // namespace kvo::zeph
