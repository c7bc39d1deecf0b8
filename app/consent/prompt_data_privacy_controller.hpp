#pragma once
// The settings' data privacy page: opens the privacy policy, the terms of service and the cloud
// provider's account deletion page, lets the player answer the consent question again (on the
// consent screen above the page) and closes with done. When the consent differs from the one the
// page opened with, done shows the restart notice instead and the page stays until the restart.
#include <memory>

#include "app/consent/prompt_data_privacy_content.hpp"
#include "app/dialogs/abstract_dialog_controller.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/ref.hpp"
#include "player/data/gdpr_consent_state.hpp"

namespace kvo::zeph {

class ErrorAgeController;

class PromptDataPrivacyController : public AbstractDialogController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptDataPrivacy_VProc.template";
    // The cloud service provider's page where players delete their account.
    static constexpr const char* ACCOUNT_DELETION_URL = "https://services.kvo-games.com/account/delete";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;

    PromptDataPrivacyController();
    ~PromptDataPrivacyController() override;

    void InitAfterTemplateLoadComplete() override;

    // The consent when the page loaded.
    GDPRConsentState LaunchConsent() const { return m_LaunchConsent; }
    // The consent screen the page opened, while it is shown.
    const std::shared_ptr<ErrorAgeController>& AgeController() const { return m_AgeController; }

protected:
    void DisposeSelf() override;
    std::vector<ButtonHandler> ButtonHandlers() override;

private:
    void HandleChangeConsentTapped();
    void HandlePrivacyPolicyTapped();
    void HandleTOSTapped();
    void HandleOnEngineDeleteAccountTapped();
    void HandleDoneTapped();
    void HandleAgePlayOutComplete(void* sender, const velmo::EventArgs& args);
    void ReleaseAgeController();

    platform::Ref<PromptDataPrivacyContent> m_Content;
    std::shared_ptr<ErrorAgeController> m_AgeController;
    GDPRConsentState m_LaunchConsent = GDPRConsentState::NOT_ANSWERED;
};

}  // namespace kvo::zeph
