#pragma once
// The founders skin reward prompt around its card; it clears itself when the card is done and
// plays in and out at once.
#include "app/screens/abstract_zeph_controller.hpp"

namespace kvo::zeph {

class PromptFoundersSkinRewardContent;

class PromptFoundersSkinRewardController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptFoundersSkinReward_VProc.template";

    PromptFoundersSkinRewardController();
    ~PromptFoundersSkinRewardController() override;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    PromptFoundersSkinRewardContent* Content() const;
    void HandleDone();
};

}  // namespace kvo::zeph
