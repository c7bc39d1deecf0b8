/*
 * Offers an account upgrade through a button whose handler is attached only while a press should
 * count. Init hides the content for the later fade-in and calls ApplyUpgradeStatus, which either
 * locks the button or arms it. A press disarms it and opens the save prompt, whose callback comes
 * back to ApplyUpgradeStatus, so the button follows the account's state after each prompt.
 */
#include "ui/run/game_over_login_upsell_card.hpp"

#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

void GameOverLoginUpsellCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    if (m_TitleText) m_TitleText->setAlpha(0.0f);
    if (m_DescriptionText) {
        m_DescriptionText->setAlpha(0.0f);
        m_DescriptionText->setText(detail::GameOverCopy("CP_LOGIN_UPSELL_CARD_DESCRIPTION"));
    }
    if (m_PreviewImage) m_PreviewImage->setAlpha(0.0f);
    if (std::shared_ptr<UserData> user = detail::GameOverUserData()) user->RemoveUnseenLoginUpsell();
    ApplyUpgradeStatus();
}

void GameOverLoginUpsellCard::ApplyUpgradeStatus() {
    // The prompt's callback can arrive after the card has been disposed, and the button must not
    // be armed again then.
    if (IsDisposed()) return;
    std::shared_ptr<UserData> user = detail::GameOverUserData();
    if (user && user->IsUpgradedAccount()) {
        if (m_UpgradeBtnLbl) m_UpgradeBtnLbl->setText(REGISTERED_TEXT);
        if (m_UpgradeBtn) m_UpgradeBtn->setInteractable(false);
        return;
    }
    // This method runs again after each prompt; removing the handler before adding it keeps a
    // single registration, so one press is handled once. A missing user also takes this path.
    DetachButton();
    if (m_UpgradeBtn) m_UpgradeBtn->onClick.add(this, &GameOverLoginUpsellCard::HandleUpgradePressed);
}

void GameOverLoginUpsellCard::HandleUpgradePressed() {
    // Disarmed while the prompt is open, so a second press cannot ask for another one. If the
    // account is still not upgraded afterwards, the callback arms the button again.
    DetachButton();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    platform::Ref<GameOverLoginUpsellCard> self = this;
    app->ShowUserSavePromptIfNeeded(
        [self] {
            if (GameOverLoginUpsellCard* card = self.get()) card->ApplyUpgradeStatus();
        },
        false);
}

void GameOverLoginUpsellCard::DetachButton() {
    if (m_UpgradeBtn) m_UpgradeBtn->onClick.remove(this, &GameOverLoginUpsellCard::HandleUpgradePressed);
}

platform::tween::Sequence GameOverLoginUpsellCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    if (m_TitleText) SequenceExtensions::AppendFadeIn(sequence, m_TitleText.get());
    if (m_PreviewImage) SequenceExtensions::AppendFadeIn(sequence, m_PreviewImage.get());
    if (m_DescriptionText) SequenceExtensions::AppendFadeIn(sequence, m_DescriptionText.get());
    return sequence;
}

void GameOverLoginUpsellCard::DisposeSelf() {
    DetachButton();
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
