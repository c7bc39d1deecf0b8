#pragma once
// The privacy notice of the first start: links to the privacy policy and the terms of service,
// and an accept button that records the acceptance and closes the notice. There is no way to
// decline. The buttons answer only once the notice has played in.
#include "app/consent/error_privacy_consent_content.hpp"
#include "app/dialogs/abstract_dialog_controller.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class ErrorPrivacyConsentController : public AbstractDialogController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui ERROR";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ErrorPrivacyConsent_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;

    ErrorPrivacyConsentController();
    ~ErrorPrivacyConsentController() override;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    std::vector<ButtonHandler> ButtonHandlers() override;

private:
    void HandlePrivacyPolicyTapped();
    void HandleTOSTapped();
    void HandleAcceptTapped();

    platform::Ref<ErrorPrivacyConsentContent> m_Content;
};

}  // namespace kvo::zeph
