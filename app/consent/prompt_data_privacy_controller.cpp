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
    : AbstractDialogController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"},
                               detail::CONSENT_DIALOG_TIMING) {}

PromptDataPrivacyController::~PromptDataPrivacyController() = default;

void PromptDataPrivacyController::InitAfterTemplateLoadComplete() {
    AbstractDialogController::InitAfterTemplateLoadComplete();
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
    HideForPlayIn();
}

std::vector<AbstractDialogController::ButtonHandler> PromptDataPrivacyController::ButtonHandlers() {
    if (!m_Content) return {};
    PromptDataPrivacyContent& c = *m_Content;
    return {{c.ChangeConsentButton.get(), [this] { HandleChangeConsentTapped(); }},
            {c.PrivacyPolicyButton.get(), [this] { HandlePrivacyPolicyTapped(); }},
            {c.TOSButton.get(), [this] { HandleTOSTapped(); }},
            {c.DeleteAccountButton.get(), [this] { HandleOnEngineDeleteAccountTapped(); }},
            {c.DoneButton.get(), [this] { HandleDoneTapped(); }}};
}

void PromptDataPrivacyController::HandleChangeConsentTapped() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager || m_AgeController) return;
    SetInteraction(false);
    m_AgeController = std::make_shared<ErrorAgeController>();
    m_AgeController->OnPlayOutComplete.add(this, &PromptDataPrivacyController::HandleAgePlayOutComplete);
    app->m_ContentManager->Show(m_AgeController, false);
}

void PromptDataPrivacyController::HandleAgePlayOutComplete(void*, const velmo::EventArgs&) {
    ReleaseAgeController();
    if (!IsDisposed()) SetInteraction(true);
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
    SetInteraction(false);
    std::shared_ptr<UserData> userData = CurrentUserData();
    if (!userData || userData->GDPRConsentStatus() == m_LaunchConsent) {
        ClearSelf();
        return;
    }
    ZEPHApplication::Instance()->RestartAppDueToGDPRChange();
}

void PromptDataPrivacyController::DisposeSelf() {
    ReleaseAgeController();
    m_Content = nullptr;
    AbstractDialogController::DisposeSelf();
}

}  // namespace kvo::zeph
