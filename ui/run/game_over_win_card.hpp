#pragma once
// The first card after a win: the stage's title and its goals; goals first completed in this run
// are revealed one by one while their rewards roll into the prompt's Vuzez Edir counter.
#include <vector>

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class GoalControl;

class GameOverWinCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverWinCard_VProc.template";
    static constexpr float TITLE_REVEAL_TIME = 0.4f;

    // Set in the card's template.
    platform::Ref<platform::ui::Image> m_WinTitleImage;
    platform::Ref<platform::ui::Text> m_StageNameText;
    platform::Ref<platform::Object> m_GoalsRoot;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

protected:
    platform::tween::Sequence BuildPopulateSequence() override;
    void HandleSkipPopulate() override;
    void DisposeSelf() override;

private:
    bool WasCompletedInRun(size_t row) const;

    std::vector<platform::Ref<GoalControl>> m_GoalControls;
    std::vector<platform::Ref<platform::ui::CanvasGroup>> m_GoalGroups;
};

}  // namespace kvo::zeph
