#pragma once
// The consent screen: the player agrees to data collection and targeted ads (confirming the age
// the text asks for) or closes the screen, which records a refusal. Links to the privacy policy
// and the terms of service. The buttons answer only once the screen has played in.
#include "app/consent/error_age_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "player/data/gdpr_consent_state.hpp"

namespace kvo::zeph {

class ErrorAgeController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui ERROR";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ErrorAge_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;

    ErrorAgeController();
    ~ErrorAgeController() override;

    void InitAfterTemplateLoadComplete() override;
    // Closes the screen without recording an answer.
    void Close();

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void AddButtonHandlers();
    void RemoveButtonHandlers();
    void HandleAgreeTapped();
    void HandleCloseTapped();
    void HandlePrivacyPolicyTapped();
    void HandleTOSTapped();
    void Answer(GDPRConsentState answer);
    void KillSequence();

    platform::Ref<ErrorAgeContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
};

}  // namespace kvo::zeph
