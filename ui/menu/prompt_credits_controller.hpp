#pragma once
// The credits prompt: the credits tree as a list of section and sub-section rows, rolled through
// its scroll view from top to bottom in an endless loop (4 s per sub-section after a 0.5 s pause)
// until the close button clears it.
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

class CreditsData;
class CreditsHeaderCell;
class CreditsSubHeaderCell;
class PromptCreditsContent;

class PromptCreditsController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptCredits_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;
    static constexpr float SCROLL_START_DELAY = 0.5f;
    static constexpr float SCROLL_BASE_DURATION = 4.0f;

    PromptCreditsController();
    ~PromptCreditsController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    // The number of sub-section rows laid out; the roll takes SCROLL_BASE_DURATION for each.
    int CreditEntries() const { return m_CreditEntries; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void PlayCreditsRoll();
    void RestartScroll();
    void HandleCloseBtnOnClick();
    void UnbindCloseButton();
    void KillSequence();

    int m_CreditEntries = 0;
    platform::tween::Sequence m_PlayInOutSequence;
    platform::tween::Tween m_CreditsTweener;
    std::shared_ptr<CreditsData> m_DataSource;
    platform::Ref<PromptCreditsContent> m_Content;
    std::vector<platform::Ref<CreditsHeaderCell>> CreditsHeaders;
    std::vector<platform::Ref<CreditsSubHeaderCell>> CreditsSubHeaders;
    float m_StartPos = 1.0f;
};

}  // namespace kvo::zeph
