#pragma once
// The tutorial prompt. When the tutorial ends (its continue button) the player's record and the
// device settings remember it was seen, changed settings are saved, and then OnTutorialComplete
// is raised and the prompt clears itself; it plays in and out at once.
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"

namespace kvo::zeph {

class PromptTutorialContent;

class PromptTutorialController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptTutorial_VProc.template";

    PromptTutorialController();
    ~PromptTutorialController() override;

    // Raised once, when the tutorial has ended, just before the prompt clears itself.
    platform::Event<> OnTutorialComplete;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    PromptTutorialContent* Content() const;
    void HandleContinueClicked();
    void CloseTutorialPrompt();
    void FinishClose();

    bool m_IsClosing = false;
};

}  // namespace kvo::zeph
