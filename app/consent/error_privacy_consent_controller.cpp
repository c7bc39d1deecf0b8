#include "app/consent/error_privacy_consent_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/consent/error_privacy_consent_content.hpp"
#include "app/zeph_application.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

ErrorPrivacyConsentController::ErrorPrivacyConsentController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

ErrorPrivacyConsentController::~ErrorPrivacyConsentController() = default;

void ErrorPrivacyConsentController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ErrorPrivacyConsentContent>();
    if (!m_Content) return;
    detail::SetConsentCopy(m_Content->HeaderText.get(), "CP_GDPR_POLICY_HEADER");
    detail::SetConsentCopy(m_Content->MessageText.get(), "CP_GDPR_POLICY_MESSAGE");
    detail::SetConsentCopy(m_Content->PrivacyPolicyText.get(), "CP_GDPR_PRIVACY_POLICY");
    detail::SetConsentCopy(m_Content->TOSText.get(), "CP_GDPR_TERMS_OF_SERVICE");
    detail::SetConsentCopy(m_Content->AcceptText.get(), "CP_GDPR_POLICY_ACCEPT_BUTTON");
    if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
    if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
}

void ErrorPrivacyConsentController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    detail::CONSENT_DIALOG_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ErrorPrivacyConsentController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    AddButtonHandlers();
}

void ErrorPrivacyConsentController::PlayOut() {
    // A play-out that no tap started (a replacing show) takes no more taps.
    RemoveButtonHandlers();
    KillSequence();
    if (!m_Content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(
        this, m_Content->BGGroup.get(), m_Content->ContentGroup.get(), detail::CONSENT_DIALOG_TIMING, [this] {
            m_PlayInOutSequence = platform::tween::Sequence();
            PlayOutComplete();
        });
}

void ErrorPrivacyConsentController::AddButtonHandlers() {
    if (!m_Content) return;
    RemoveButtonHandlers();
    if (m_Content->PrivacyPolicyButton)
        m_Content->PrivacyPolicyButton->onClick.add(
            this, &ErrorPrivacyConsentController::HandlePrivacyPolicyTapped);
    if (m_Content->TOSButton)
        m_Content->TOSButton->onClick.add(this, &ErrorPrivacyConsentController::HandleTOSTapped);
    if (m_Content->AcceptButton)
        m_Content->AcceptButton->onClick.add(this, &ErrorPrivacyConsentController::HandleAcceptTapped);
}

void ErrorPrivacyConsentController::RemoveButtonHandlers() {
    if (!m_Content) return;
    if (m_Content->PrivacyPolicyButton)
        m_Content->PrivacyPolicyButton->onClick.remove(
            this, &ErrorPrivacyConsentController::HandlePrivacyPolicyTapped);
    if (m_Content->TOSButton)
        m_Content->TOSButton->onClick.remove(this, &ErrorPrivacyConsentController::HandleTOSTapped);
    if (m_Content->AcceptButton)
        m_Content->AcceptButton->onClick.remove(this, &ErrorPrivacyConsentController::HandleAcceptTapped);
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
    if (!userData) return;
    userData->SetGDPRPrivacyConsentStatus(GDPRConsentState::AGREED);
    RemoveButtonHandlers();
    ClearSelf();
}

void ErrorPrivacyConsentController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ErrorPrivacyConsentController::DisposeSelf() {
    RemoveButtonHandlers();
    KillSequence();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
