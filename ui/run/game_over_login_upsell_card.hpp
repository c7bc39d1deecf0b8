#pragma once
// The card that offers a new account; once the account exists its button reads "REGISTERED".
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class SFXButton;

class GameOverLoginUpsellCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverLoginUpsellCard_VProc.template";
    static constexpr const char* REGISTERED_TEXT = "REGISTERED";

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_TitleText;
    platform::Ref<platform::ui::Text> m_DescriptionText;
    platform::Ref<platform::ui::Image> m_PreviewImage;
    platform::Ref<SFXButton> m_UpgradeBtn;
    platform::Ref<platform::ui::Text> m_UpgradeBtnLbl;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;

protected:
    platform::tween::Sequence BuildPopulateSequence() override;
    void DisposeSelf() override;

private:
    void ApplyUpgradeStatus();
    void HandleUpgradePressed();
    void DetachButton();
};

}  // namespace kvo::zeph
