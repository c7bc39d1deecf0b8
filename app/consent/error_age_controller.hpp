#pragma once
// The consent screen: the player agrees to data collection and targeted ads (confirming the age
// the text asks for) or closes the screen, which records a refusal. Links to the privacy policy
// and the terms of service. The buttons answer only once the screen has played in.
#include "app/consent/error_age_content.hpp"
#include "app/dialogs/abstract_dialog_controller.hpp"
#include "platform/core/ref.hpp"
#include "player/data/gdpr_consent_state.hpp"

namespace kvo::zeph {

class ErrorAgeController : public AbstractDialogController {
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
    std::vector<ButtonHandler> ButtonHandlers() override;

private:
    void HandleAgreeTapped();
    void HandleCloseTapped();
    void HandlePrivacyPolicyTapped();
    void HandleTOSTapped();
    void Answer(GDPRConsentState answer);

    platform::Ref<ErrorAgeContent> m_Content;
};

}  // namespace kvo::zeph
