#pragma once
// The daily reward prompt. Its close button clears it; the prompt plays in and out at once, so
// its play-out completion follows the close in the same frame.
#include "app/screens/abstract_zeph_controller.hpp"

namespace kvo::zeph {

class PromptDailyRewardContent;

class PromptDailyRewardController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptDailyReward_VProc.template";
    static constexpr const char* HEADER_KEY = "CP_DAILY_REWARD_HEADER_STEP_ONE";

    PromptDailyRewardController();
    ~PromptDailyRewardController() override;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    PromptDailyRewardContent* Content() const;
    void HandleClosePressed();
};

}  // namespace kvo::zeph
