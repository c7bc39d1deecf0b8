#pragma once
// The daily reward prompt around its card. When the card is done it reports the day's base
// reward to analytics and clears itself; it plays in and out at once.
#include "app/screens/abstract_zeph_controller.hpp"

namespace kvo::zeph {

class PromptDailyRewardContent;

class PromptDailyRewardController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptDailyReward_VProc.template";

    PromptDailyRewardController();
    ~PromptDailyRewardController() override;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    PromptDailyRewardContent* Content() const;
    void HandleDone();
};

}  // namespace kvo::zeph
