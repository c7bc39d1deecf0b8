#pragma once
// The game-over prompt in "Gui PROMPT". The run opens it while its ending plays (a win when the
// boss's hit points reached 0, a loss when the character died) and starts its cards once the
// ending has played (or the player pressed SKIP); starting the cards pauses the run. After a
// loss the player may accept a revive, which closes the prompt and lets the run go on.
// Otherwise the run's rewards are paid into the player record once, the game-over music plays
// and the cards follow one by one (NEXT), ending in REPLAY and BACK TO MENU. Its library list is
// loaded with the game screens at the start of a run.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/i_game_over_prompt.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "ui/run/game_over_card_vo.hpp"
#include "ui/run/game_over_prompt_data.hpp"
#include "ui/run/prompt_game_over_content.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class AbstractGameOverCard;
class InkBlobReviveCard;
class GameSession;
class RewardData;
class UserData;
struct GameOverData;

class PromptGameOverController : public AbstractZEPHController, public IGameOverPrompt {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptGameOver_VProc.template";
    static constexpr float BUTTON_FADE_TIME = 0.3f;
    static constexpr const char* MUSIC_WIN = "MusicGameOverWin.asset";
    static constexpr const char* MUSIC_LOSE = "MusicGameOverLose.asset";
    static constexpr const char* MUSIC_MENU = "MusicMainMenu.asset";

    // Names in the run's reward record.
    static constexpr const char* XP = "XP";
    static constexpr const char* EXP = "EXP";
    static constexpr const char* GOLD_SKIN = "GOLD_SKIN";
    static constexpr const char* LEVEL_UP = "LEVEL_UP";

    enum Buttons : int32_t { NONE = 0, SKIP_CINEMATIC = 1, NEXT_CARD = 2, REPLAY = 4, BACK_TO_MENU = 8 };

    explicit PromptGameOverController(GameOverPromptData gameOverPromptData);
    ~PromptGameOverController() override;

    static std::vector<std::string> RequiredLibrariesForGameSessionVO(const GameSession& gameSession);

    const GameOverPromptData& PromptData() const { return m_GameOverPromptData; }
    bool HasBegunShowingCards() const { return m_HasBegunShowingCards; }
    bool HasProcessedGameOver() const { return m_HasProcessedGameOver; }
    bool HasSeenCinematic() const { return m_HasSeenCinematic; }
    int32_t ActiveButtons() const { return m_ActiveButtons; }
    // Every card made from the queue, in order; the revive card is not among them.
    const std::vector<platform::Ref<AbstractGameOverCard>>& CardList() const { return m_CardList; }
    const std::shared_ptr<kvo::zeph::GameOverData>& GameOverData() const { return m_GameOverData; }
    // The revive offer after a loss, until it is dismissed.
    InkBlobReviveCard* ReviveCard() const { return m_ReviveCard.get(); }

    void InitAfterTemplateLoadComplete() override;
    // Before the play-in has completed the call waits for it (one waiting call at most); later
    // calls, and calls after disposal, do nothing.
    void BeginShowingCards() override;
    // The revive was accepted: the character comes back, the boss resets, the prompt closes and
    // the run goes on; no rewards are paid.
    void HandleOnRevive();
    // The revive was refused or ran out: the cards follow.
    void HandleOnReviveRejected();
    // Skips the active card and shows the next one of the queue.
    void ShowNextCard();

protected:
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void HandleDelayedBeginShowingCards(void* sender, const velmo::EventArgs& args);
    void ShowButtons(int32_t buttons, std::function<void()> onComplete = nullptr);
    void ApplyButtons(int32_t buttons);
    void BindButtons(bool bind);
    void SetButtonTexts();
    void AddOfferBadgeLibraries(velmo::LibraryHandle* libraryHandle);
    void ShowReviveOffer();
    void StartMainSequence();
    void EndCardSequence();
    void HandleOnReplayPressed();
    void HandleOnDonePressed();
    bool IsFinalAct() const;
    bool IsNightmare() const;

    // Reward processing: the run's results into the player record, once.
    void ProcessGameOver();
    void UpdateUserStats();
    void UpdateVuzezEdir();
    void UpdateXP();
    void UpdateGoals();
    void CompleteGoal(EpisodeGoal goal);
    void UpdateUnlockedSkins();
    void UpdateUnlockedIAP();
    void AddUnseenOfferCards();
    void UpdateLoginUpsell();
    void BuildMainCardSequence();

    GameOverPromptData m_GameOverPromptData;
    int32_t m_ActiveButtons = NONE;
    platform::tween::Sequence m_ShowButtonsSequence;
    platform::Ref<PromptGameOverContent> m_Content;
    std::shared_ptr<kvo::zeph::GameSession> m_GameSession;
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    EpisodeType m_EpisodeType = EpisodeType::PIRATE;
    EpisodeStageType m_StageType = EpisodeStageType::STAGE_1;
    CharacterType m_CharacterType = CharacterType::NUBBO;
    std::shared_ptr<kvo::zeph::GameOverData> m_GameOverData;
    std::deque<GameOverCardVO> m_CardSequence;
    platform::Ref<AbstractGameOverCard> m_ActiveCard;
    platform::Ref<InkBlobReviveCard> m_ReviveCard;
    bool m_HasBegunShowingCards = false;
    bool m_HasProcessedGameOver = false;
    bool m_HasSeenCinematic = false;
    bool m_HasRegisteredDelayedBeginShowingCards = false;
    bool m_HasResolvedRevive = false;
    std::vector<platform::Ref<AbstractGameOverCard>> m_CardList;
    std::shared_ptr<RewardData> m_GameOverReward;
};

void RegisterPromptGameOverTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
