#pragma once
// A strip of game-over cards in the main menu's prompt layer: one offer card per unseen offer the
// catalogue knows, then the sign-in upsell when asked. Next brings in the next card (finishing a
// running intro first); after the last one the footer offers Close. With no card at all it
// offers Close at once.
#include <deque>
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "ui/run/game_over_card_vo.hpp"

namespace kvo::zeph {

class AbstractGameOverCard;
class MainMenuUnlocksDataVO;
class PromptMainMenuUnlocksContent;

class PromptMainMenuUnlocksController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptMainMenuUnlocks_VProc.template";
    static constexpr float BUTTON_FADE_TIME = 0.3f;

    explicit PromptMainMenuUnlocksController(std::shared_ptr<MainMenuUnlocksDataVO> dataVO);
    ~PromptMainMenuUnlocksController() override;

    void InitAfterTemplateLoadComplete() override;

    // Switches the footer to Close.
    void EndCardSequence();

    const std::vector<platform::Ref<AbstractGameOverCard>>& Cards() const { return m_CardList; }
    size_t QueuedCards() const { return m_CardSequence.size(); }

protected:
    void DisposeSelf() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }

private:
    void ShowFooterButton(const char* copyKey, void (PromptMainMenuUnlocksController::*action)());
    void ShowNextCard();
    void ShowNextButtonOrClose();
    void HandleClosePressed();
    void UnbindFooter();

    PromptMainMenuUnlocksContent* m_Content = nullptr;
    std::shared_ptr<MainMenuUnlocksDataVO> m_DataVO;
    std::deque<GameOverCardVO> m_CardSequence;
    platform::Ref<AbstractGameOverCard> m_ActiveCard;
    std::vector<platform::Ref<AbstractGameOverCard>> m_CardList;
    platform::tween::Sequence m_ShowButtonSequence;
    void (PromptMainMenuUnlocksController::*m_FooterAction)() = nullptr;
};

}  // namespace kvo::zeph
