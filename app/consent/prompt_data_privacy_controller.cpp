#include "app/consent/prompt_data_privacy_controller.hpp"

#include "app/consent/detail/consent_pages.hpp"
#include "app/consent/error_age_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

std::shared_ptr<UserData> CurrentUserData() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app ? app->UserData() : nullptr;
}

}  // namespace

PromptDataPrivacyController::PromptDataPrivacyController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

PromptDataPrivacyController::~PromptDataPrivacyController() = default;

void PromptDataPrivacyController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    if (std::shared_ptr<UserData> userData = CurrentUserData())
        m_LaunchConsent = userData->GDPRConsentStatus();
    m_Content = GetContent<PromptDataPrivacyContent>();
    if (!m_Content) return;
    detail::SetConsentCopy(m_Content->HeaderText.get(), "CP_GDPR_SETTINGS_HEADER");
    detail::SetConsentCopy(m_Content->MessageText.get(), "CP_GDPR_SETTINGS_MESSAGE");
    detail::SetConsentCopy(m_Content->ChangeConsentText.get(), "CP_GDPR_SETTINGS_CONSENT_BUTTON");
    detail::SetConsentCopy(m_Content->PrivacyPolicyText.get(), "CP_GDPR_PRIVACY_POLICY");
    detail::SetConsentCopy(m_Content->TOSText.get(), "CP_GDPR_TERMS_OF_SERVICE");
    detail::SetConsentCopy(m_Content->DeleteAccountText.get(), "CP_DELETE_ACCOUNT_BUTTON");
    detail::SetConsentCopy(m_Content->EnginePrivacyEmailText.get(), "CP_ENGINE_PRIVACY_EMAIL_DISCLOSURE");
    detail::SetConsentCopy(m_Content->DoneText.get(), "CP_GDPR_SETTINGS_DONE_BUTTON");
    if (m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
    if (m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
}

void PromptDataPrivacyController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    detail::CONSENT_DIALOG_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void PromptDataPrivacyController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    AddButtonHandlers();
}

void PromptDataPrivacyController::PlayOut() {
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

void PromptDataPrivacyController::AddButtonHandlers() {
    if (!m_Content) return;
    RemoveButtonHandlers();
    PromptDataPrivacyContent& c = *m_Content;
    if (c.ChangeConsentButton)
        c.ChangeConsentButton->onClick.add(this, &PromptDataPrivacyController::HandleChangeConsentTapped);
    if (c.PrivacyPolicyButton)
        c.PrivacyPolicyButton->onClick.add(this, &PromptDataPrivacyController::HandlePrivacyPolicyTapped);
    if (c.TOSButton) c.TOSButton->onClick.add(this, &PromptDataPrivacyController::HandleTOSTapped);
    if (c.DeleteAccountButton)
        c.DeleteAccountButton->onClick.add(this,
                                           &PromptDataPrivacyController::HandleOnEngineDeleteAccountTapped);
    if (c.DoneButton) c.DoneButton->onClick.add(this, &PromptDataPrivacyController::HandleDoneTapped);
}

void PromptDataPrivacyController::RemoveButtonHandlers() {
    if (!m_Content) return;
    PromptDataPrivacyContent& c = *m_Content;
    if (c.ChangeConsentButton)
        c.ChangeConsentButton->onClick.remove(this, &PromptDataPrivacyController::HandleChangeConsentTapped);
    if (c.PrivacyPolicyButton)
        c.PrivacyPolicyButton->onClick.remove(this, &PromptDataPrivacyController::HandlePrivacyPolicyTapped);
    if (c.TOSButton) c.TOSButton->onClick.remove(this, &PromptDataPrivacyController::HandleTOSTapped);
    if (c.DeleteAccountButton)
        c.DeleteAccountButton->onClick.remove(
            this, &PromptDataPrivacyController::HandleOnEngineDeleteAccountTapped);
    if (c.DoneButton) c.DoneButton->onClick.remove(this, &PromptDataPrivacyController::HandleDoneTapped);
}

void PromptDataPrivacyController::HandleChangeConsentTapped() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager || m_AgeController) return;
    RemoveButtonHandlers();
    m_AgeController = std::make_shared<ErrorAgeController>();
    m_AgeController->OnPlayOutComplete.add(this, &PromptDataPrivacyController::HandleAgePlayOutComplete);
    app->m_ContentManager->Show(m_AgeController, false);
}

void PromptDataPrivacyController::HandleAgePlayOutComplete(void*, const velmo::EventArgs&) {
    ReleaseAgeController();
    if (!IsDisposed()) AddButtonHandlers();
}

void PromptDataPrivacyController::ReleaseAgeController() {
    std::shared_ptr<ErrorAgeController> age = std::move(m_AgeController);
    m_AgeController = nullptr;
    if (age) age->OnPlayOutComplete.remove(this, &PromptDataPrivacyController::HandleAgePlayOutComplete);
}

void PromptDataPrivacyController::HandlePrivacyPolicyTapped() {
    detail::OpenPrivacyPolicy();
}

void PromptDataPrivacyController::HandleTOSTapped() {
    detail::OpenTermsOfService();
}

void PromptDataPrivacyController::HandleOnEngineDeleteAccountTapped() {
    detail::OpenWebPage(ACCOUNT_DELETION_URL, "account deletion");
}

void PromptDataPrivacyController::HandleDoneTapped() {
    RemoveButtonHandlers();
    std::shared_ptr<UserData> userData = CurrentUserData();
    if (!userData || userData->GDPRConsentStatus() == m_LaunchConsent) {
        ClearSelf();
        return;
    }
    ZEPHApplication::Instance()->RestartAppDueToGDPRChange();
}

void PromptDataPrivacyController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void PromptDataPrivacyController::DisposeSelf() {
    RemoveButtonHandlers();
    ReleaseAgeController();
    KillSequence();
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
