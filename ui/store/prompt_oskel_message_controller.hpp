#pragma once
// The one-time letter prompt. Its continue button raises OnContinueClicked and then clears the
// prompt, which plays in and out at once.
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"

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

    PromptOskelMessageController();
    ~PromptOskelMessageController() override;

    // Raised once, when the continue button is pressed, just before the prompt clears itself.
    platform::Event<> OnContinueClicked;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    PromptOskelMessageContent* Content() const;
    void HandleContinueClicked();
};

}  // namespace kvo::zeph
