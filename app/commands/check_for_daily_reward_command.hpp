#pragma once
// Main-menu check of the daily reward. Nothing when today's reward was taken; a lapsed streak is
// reset first. Before any stage has been played since start a preview dialog stands in for the
// reward prompt; the command completes when the dialog's button is pressed or the prompt has
// played out.
#include <memory>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class PromptDailyRewardController;
class UserData;

class CheckForDailyRewardCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* PREVIEW_HEADER_KEY = "CP_DAILY_REWARD_HEADER_STEP_ONE";
    static constexpr const char* PREVIEW_BODY_KEY = "CP_DAILY_REWARD_PREVIEW_BODY";
    static constexpr const char* PREVIEW_BUTTON_KEY = "CP_DAILY_REWARD_PREVIEW_BUTTON";

    CheckForDailyRewardCommand() = default;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void ShowPreviewDialog();
    void HandlePromptPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void CompleteOnce();

    // The record it looked at.
    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<PromptDailyRewardController> m_Controller;
};

}  // namespace kvo::zeph
