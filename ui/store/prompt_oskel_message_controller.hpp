#pragma once
// The one-time letter prompt. It uncovers the letter (1 s), stamps the emblem onto it and then
// reveals the continue button, which works from 2.6 s; continue raises OnContinueClicked and
// clears the prompt, which fades out over 1 s.
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class PromptOskelMessageContent;

class PromptOskelMessageController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptOskelMessage_VProc.template";
    static constexpr const char* MESSAGE_BODY_KEY = "CP_OSKEL_MESSAGE_BODY";
    static constexpr const char* MESSAGE_FROM_KEY = "CP_OSKEL_MESSAGE_FROM";
    static constexpr const char* FENN_NAME_KEY = "CP_OSKEL_FENN_NAME";
    static constexpr const char* CONTINUE_BUTTON_KEY = "CP_OSKEL_CONTINUE_BUTTON";
    static constexpr float ANIMATION_DURATION = 1.0f;
    static constexpr float ANIMATION_STAMP_DURATION = 0.8f;
    static constexpr float ANIMATION_INTERVAL_WAIT = 0.8f;
    static constexpr float NUBBO_BADGE_SCALE = 2.4f;

    PromptOskelMessageController();
    ~PromptOskelMessageController() override;

    // Raised once, when the continue button is pressed, just before the prompt clears itself.
    platform::Event<> OnContinueClicked;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void PlayOut() override;

private:
    PromptOskelMessageContent* Content() const;
    void HandleContinueClicked();
    void KillSequence();

    platform::tween::Sequence m_PlaySequence;
    bool m_IsContinued = false;
};

}  // namespace kvo::zeph
