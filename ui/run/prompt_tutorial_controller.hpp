#pragma once
// The tutorial: eight pages, each with one instruction and the mini-runner that answers the
// player's swipes and taps; a page advances by itself once its goal is met, and the prompt closes
// after the eighth. A player who has seen it once may skip it (after two confirmations). Closing
// marks it seen on the player's record and on the device, saves changed settings and then raises
// OnTutorialComplete before the prompt clears itself.
#include <array>
#include <memory>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/sequence.hpp"

namespace platform {
class Templates;
}
namespace platform::ui {
class Text;
}

namespace kvo::zeph {

class PromptTutorialContent;
class TutorialNubboController;

class PromptTutorialController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptTutorial_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr platform::Color WHITE_ALPHA = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    static constexpr std::array<const char*, 8> TutorialPageCopyConstant = {
        "CP_TUTORIAL_PAGE_ONE",  "CP_TUTORIAL_PAGE_TWO", "CP_TUTORIAL_PAGE_THREE", "CP_TUTORIAL_PAGE_FOUR",
        "CP_TUTORIAL_PAGE_FIVE", "CP_TUTORIAL_PAGE_SIX", "CP_TUTORIAL_PAGE_SEVEN", "CP_TUTORIAL_PAGE_EIGHT"};

    PromptTutorialController();
    ~PromptTutorialController() override;

    // Raised once, when the prompt closes, just before it clears itself.
    platform::Event<> OnTutorialComplete;

    int CurrentPage() const { return m_CurrentPageIndex; }
    bool OnFirstPage() const { return m_CurrentPageIndex == 0; }
    bool OnEvenPage() const { return m_CurrentPageIndex % 2 == 0; }
    bool OnFinalPage() const {
        return m_CurrentPageIndex >= static_cast<int>(TutorialPageCopyConstant.size());
    }
    // A page transition runs; no page goal is checked meanwhile.
    bool AnimationInProgress() const { return m_PageSequence.isActive(); }
    platform::ui::Text* CurrentInstructionText() const;

    // The current page's goal is met: the next page, or closing after the last.
    void CheckForNextPage();

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void ShowNextTutorialPage();
    void OnSkipPressed();
    void CloseTutorialPrompt();
    void FinishClose();
    void RemoveSkipListeners();
    void KillSequence(platform::tween::Sequence& sequence);

    platform::Ref<PromptTutorialContent> m_Content;
    platform::Ref<TutorialNubboController> m_TutorialNubboController;
    int m_CurrentPageIndex = 0;
    platform::tween::Sequence m_PlayInOutSequence;
    platform::tween::Sequence m_PageSequence;
    bool m_IsClosing = false;
};

void RegisterTutorialTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
