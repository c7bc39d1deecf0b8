#pragma once
// The first card after a loss: the character's loss image and the header.
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class GameOverLoseCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverLoseCard_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::ui::Image> m_LoseTitleImage;
    platform::Ref<platform::ui::Text> m_FailedText;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

protected:
    platform::tween::Sequence BuildPopulateSequence() override;
};

}  // namespace kvo::zeph
