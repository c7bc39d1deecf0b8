#pragma once
// The game-over prompt in "Gui PROMPT". The run opens it while its ending plays (a win when the
// boss's hit points reached 0, a loss when the character died) and starts its cards once the
// ending has played; starting the cards pauses the run. After a loss the player may accept a
// revive, which closes the prompt and lets the run go on. Its library list is loaded with the
// game screens at the start of a run.
#include <string>
#include <vector>

#include "actors/i_game_over_prompt.hpp"
#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "ui/run/game_over_prompt_data.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class GameSession;

class PromptGameOverContent : public AbstractZEPHContent {};

class PromptGameOverController : public AbstractZEPHController, public IGameOverPrompt {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptGameOver_VProc.template";

    explicit PromptGameOverController(GameOverPromptData gameOverPromptData);
    ~PromptGameOverController() override;

    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);

    const GameOverPromptData& PromptData() const { return m_GameOverPromptData; }
    bool HasBegunShowingCards() const { return m_HasBegunShowingCards; }

    // Before the play-in has completed the call waits for it (one waiting call at most).
    void BeginShowingCards() override;
    // The player accepted the revive offered after a loss: the character comes back, the boss
    // resets, the prompt closes and the run goes on.
    void HandleOnRevive();

protected:
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void HandleDelayedBeginShowingCards(void* sender, const velmo::EventArgs& args);

    GameOverPromptData m_GameOverPromptData;
    bool m_HasBegunShowingCards = false;
    bool m_HasRegisteredDelayedBeginShowingCards = false;
};

void RegisterPromptGameOverTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
