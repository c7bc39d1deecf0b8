#pragma once
// The privacy notice of the first start: links to the privacy policy and the terms of service,
// and an accept button that records the acceptance and closes the notice. There is no way to
// decline. The buttons answer only once the notice has played in.
#include "app/consent/error_privacy_consent_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ErrorPrivacyConsentController : public AbstractZEPHController {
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
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void AddButtonHandlers();
    void RemoveButtonHandlers();
    void HandlePrivacyPolicyTapped();
    void HandleTOSTapped();
    void HandleAcceptTapped();
    void KillSequence();

    platform::Ref<ErrorPrivacyConsentContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
};

}  // namespace kvo::zeph
