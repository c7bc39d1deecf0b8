#pragma once
// Base of the cross-promotion prompts: the prompt fades in, inert until the fade has ended; its
// close button raises OnClosePressed and its interact button HandleOnInteractPressed, each then
// clearing the prompt, which turns inert and fades out.
#include <string>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class AbstractPromptCrossPromoContent;

class AbstractPromptCrossPromoController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* REQUIRED_LIBRARY = "LibraryPromptCrossPromoUIAssets";
    static constexpr float PLAY_IN_OUT_TIME = 0.5f;

    ~AbstractPromptCrossPromoController() override;

    // Raised before the prompt clears itself.
    platform::Event<> OnClosePressed;
    platform::Event<> OnInteractPressed;

    // Hidden and inert; the buttons are wired.
    void InitAfterTemplateLoadComplete() override;

protected:
    explicit AbstractPromptCrossPromoController(std::string contentTemplateID);

    void DisposeSelf() override;
    void PlayIn() override;
    void PlayOut() override;

    // Raises OnInteractPressed and clears the prompt; subclasses open their page first.
    virtual void HandleOnInteractPressed();

    AbstractPromptCrossPromoContent* Content() const;

private:
    void HandleClosePressed();
    void HandleInteractClicked();
    void KillPlaySequence();

    platform::tween::Tween m_PlaySequence;
};

}  // namespace kvo::zeph
