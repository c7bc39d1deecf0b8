/*
 * Fills the consent screen's texts once its template is loaded, supplies the button handlers and
 * stores the player's answer. Agreeing and closing both end in Answer, which writes the status
 * before the screen clears itself. InitGDPRCommand reads that status after the play-out, so this
 * order matters. The two links open a page and leave the screen up.
 */
#include "app/consent/error_age_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

ErrorAgeController::ErrorAgeController()
    : AbstractDialogController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"},
                               detail::CONSENT_DIALOG_TIMING) {}

ErrorAgeController::~ErrorAgeController() = default;

void ErrorAgeController::InitAfterTemplateLoadComplete() {
    AbstractDialogController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ErrorAgeContent>();
    // Without the content no text is set and HideForPlayIn is not reached; ButtonHandlers makes
    // the same test and returns no handlers.
    if (!m_Content) return;
    detail::SetConsentCopy(m_Content->HeaderText.get(), "CP_GDPR_IMPORTANT_HEADER");
    detail::SetConsentCopy(m_Content->MessageText.get(), "CP_GDPR_CONSENT_MESSAGE");
    detail::SetConsentCopy(m_Content->AgreeText.get(), "CP_GDPR_CONSENT_AGREE_BUTTON");
    detail::SetConsentCopy(m_Content->TOSText.get(), "CP_GDPR_TERMS_OF_SERVICE");
    detail::SetConsentCopy(m_Content->PrivacyPolicyText.get(), "CP_GDPR_PRIVACY_POLICY");
    HideForPlayIn();
}

// The stored status keeps its value, so if it was NOT_ANSWERED, InitGDPRCommand asks again after
// the play-out.
void ErrorAgeController::Close() {
    SetInteraction(false);
    ClearSelf();
}

std::vector<AbstractDialogController::ButtonHandler> ErrorAgeController::ButtonHandlers() {
    if (!m_Content) return {};
    return {{m_Content->AgreeButton.get(), [this] { HandleAgreeTapped(); }},
            {m_Content->CloseButton.get(), [this] { HandleCloseTapped(); }},
            {m_Content->PrivacyPolicyButton.get(), [this] { HandlePrivacyPolicyTapped(); }},
            {m_Content->TOSButton.get(), [this] { HandleTOSTapped(); }}};
}

void ErrorAgeController::HandleAgreeTapped() {
    Answer(GDPRConsentState::AGREED);
}

void ErrorAgeController::HandleCloseTapped() {
    // Closing counts as an answer: DENIED differs from NOT_ANSWERED, so the start goes on and the
    // question is not repeated.
    Answer(GDPRConsentState::DENIED);
}

void ErrorAgeController::HandlePrivacyPolicyTapped() {
    detail::OpenPrivacyPolicy();
}

void ErrorAgeController::HandleTOSTapped() {
    detail::OpenTermsOfService();
}

void ErrorAgeController::Answer(GDPRConsentState answer) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> userData = app ? app->UserData() : nullptr;
    // With no record to write to, the screen stays open and the buttons remain usable, so the
    // player can answer again.
    if (!userData) return;
    userData->SetGDPRConsentStatus(answer);
    // Switched off before the screen clears, so that a second tap cannot record another answer on
    // the way out.
    SetInteraction(false);
    ClearSelf();
}

void ErrorAgeController::DisposeSelf() {
    m_Content = nullptr;
    AbstractDialogController::DisposeSelf();
}

}  // namespace kvo::zeph
