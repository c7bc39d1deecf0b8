/*
 * Sets the privacy notice's texts after its template has loaded and attaches handlers to its three
 * buttons. Accepting is the one action that writes to the player's record and closes the notice;
 * the links just open pages. InitGDPRCommand waits for the play-out and then reads the stored
 * status to choose the next step.
 */
#include "app/consent/error_privacy_consent_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/consent/error_privacy_consent_content.hpp"
#include "app/zeph_application.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

ErrorPrivacyConsentController::ErrorPrivacyConsentController()
    : AbstractDialogController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"},
                               detail::CONSENT_DIALOG_TIMING) {}

ErrorPrivacyConsentController::~ErrorPrivacyConsentController() = default;

void ErrorPrivacyConsentController::InitAfterTemplateLoadComplete() {
    // The base class goes first, then the content is fetched and filled.
    AbstractDialogController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ErrorPrivacyConsentContent>();
    if (!m_Content) return;
    detail::SetConsentCopy(m_Content->HeaderText.get(), "CP_GDPR_POLICY_HEADER");
    detail::SetConsentCopy(m_Content->MessageText.get(), "CP_GDPR_POLICY_MESSAGE");
    detail::SetConsentCopy(m_Content->PrivacyPolicyText.get(), "CP_GDPR_PRIVACY_POLICY");
    detail::SetConsentCopy(m_Content->TOSText.get(), "CP_GDPR_TERMS_OF_SERVICE");
    detail::SetConsentCopy(m_Content->AcceptText.get(), "CP_GDPR_POLICY_ACCEPT_BUTTON");
    // Comes last, when the texts are in place, so the play-in starts from a finished screen.
    HideForPlayIn();
}

std::vector<AbstractDialogController::ButtonHandler> ErrorPrivacyConsentController::ButtonHandlers() {
    // An empty list leaves the notice without handlers instead of dereferencing a missing content.
    if (!m_Content) return {};
    return {{m_Content->PrivacyPolicyButton.get(), [this] { HandlePrivacyPolicyTapped(); }},
            {m_Content->TOSButton.get(), [this] { HandleTOSTapped(); }},
            {m_Content->AcceptButton.get(), [this] { HandleAcceptTapped(); }}};
}

void ErrorPrivacyConsentController::HandlePrivacyPolicyTapped() {
    detail::OpenPrivacyPolicy();
}

void ErrorPrivacyConsentController::HandleTOSTapped() {
    detail::OpenTermsOfService();
}

void ErrorPrivacyConsentController::HandleAcceptTapped() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> userData = app ? app->UserData() : nullptr;
    // Nothing is closed when the acceptance cannot be stored. A notice closed without it would be
    // shown again by InitGDPRCommand's next check.
    if (!userData) return;
    // This is the privacy notice's own status; the answer on data collection is kept apart and set
    // by ErrorAgeController. It has to be written before ClearSelf, whose play-out leads to the
    // next check.
    userData->SetGDPRPrivacyConsentStatus(GDPRConsentState::AGREED);
    SetInteraction(false);
    ClearSelf();
}

void ErrorPrivacyConsentController::DisposeSelf() {
    // Drops the reference before the base class tears down the dialog.
    m_Content = nullptr;
    AbstractDialogController::DisposeSelf();
}

}  // namespace kvo::zeph
