#include "app/consent/error_age_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

ErrorAgeController::ErrorAgeController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

ErrorAgeController::~ErrorAgeController() = default;

void ErrorAgeController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ErrorAgeContent>();
    if (!m_Content) return;
    detail::SetConsentCopy(m_Content->HeaderText.get(), "CP_GDPR_IMPORTANT_HEADER");
    detail::SetConsentCopy(m_Content->MessageText.get(), "CP_GDPR_CONSENT_MESSAGE");
    detail::SetConsentCopy(m_Content->AgreeText.get(), "CP_GDPR_CONSENT_AGREE_BUTTON");
    detail::SetConsentCopy(m_Content->TOSText.get(), "CP_GDPR_TERMS_OF_SERVICE");
    detail::SetConsentCopy(m_Content->PrivacyPolicyText.get(), "CP_GDPR_PRIVACY_POLICY");
    if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
    if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
}

void ErrorAgeController::Close() {
    RemoveButtonHandlers();
    ClearSelf();
}

void ErrorAgeController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    detail::CONSENT_DIALOG_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ErrorAgeController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    AddButtonHandlers();
}

void ErrorAgeController::PlayOut() {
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

void ErrorAgeController::AddButtonHandlers() {
    if (!m_Content) return;
    RemoveButtonHandlers();
    if (m_Content->AgreeButton)
        m_Content->AgreeButton->onClick.add(this, &ErrorAgeController::HandleAgreeTapped);
    if (m_Content->CloseButton)
        m_Content->CloseButton->onClick.add(this, &ErrorAgeController::HandleCloseTapped);
    if (m_Content->PrivacyPolicyButton)
        m_Content->PrivacyPolicyButton->onClick.add(this, &ErrorAgeController::HandlePrivacyPolicyTapped);
    if (m_Content->TOSButton) m_Content->TOSButton->onClick.add(this, &ErrorAgeController::HandleTOSTapped);
}

void ErrorAgeController::RemoveButtonHandlers() {
    if (!m_Content) return;
    if (m_Content->AgreeButton)
        m_Content->AgreeButton->onClick.remove(this, &ErrorAgeController::HandleAgreeTapped);
    if (m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &ErrorAgeController::HandleCloseTapped);
    if (m_Content->PrivacyPolicyButton)
        m_Content->PrivacyPolicyButton->onClick.remove(this, &ErrorAgeController::HandlePrivacyPolicyTapped);
    if (m_Content->TOSButton)
        m_Content->TOSButton->onClick.remove(this, &ErrorAgeController::HandleTOSTapped);
}

void ErrorAgeController::HandleAgreeTapped() {
    Answer(GDPRConsentState::AGREED);
}

void ErrorAgeController::HandleCloseTapped() {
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
    if (!userData) return;
    userData->SetGDPRConsentStatus(answer);
    RemoveButtonHandlers();
    ClearSelf();
}

void ErrorAgeController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ErrorAgeController::DisposeSelf() {
    RemoveButtonHandlers();
    KillSequence();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
