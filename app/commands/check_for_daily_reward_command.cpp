/*
 * Offers the daily reward, or a preview of it when no level has been played in this session.
 * Before either dialog the user's tracking record is created if needed and a broken streak is
 * marked, because both depend on that state. The reward prompt completes the command through its
 * play-out event and the preview through its button, and both end in CompleteOnce. A reward
 * already received today completes it straight away.
 */
#include "app/commands/check_for_daily_reward_command.hpp"

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/log.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "ui/store/prompt_daily_reward_controller.hpp"

namespace kvo::zeph {

void CheckForDailyRewardCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        CompleteCommand();
        return;
    }
    m_UserData = app->UserData();
    // One time serves both tests below, so they cannot fall on different days when midnight passes
    // between them.
    const platform::base::DateTime now = app->ServerTimeUTC();
    // A user without a tracking record gets one here, and ShowPreviewDialog later relies on it
    // being set.
    if (!m_UserData->DailyRewardTracking)
        m_UserData->DailyRewardTracking = std::make_shared<UserDailyRewardVO>();
    UserDailyRewardVO& tracking = *m_UserData->DailyRewardTracking;
    if (tracking.HasReceivedTodaysReward(now)) {
        CompleteCommand();
        return;
    }
    // Must come before the dialogs, since the preview picks its reward by the streak length.
    if (!tracking.IsStreakStillValid(now)) tracking.SetMissedStreak();

    if (!app->HasPlayedLevelThisSession) {
        ShowPreviewDialog();
        return;
    }
    if (!app->m_ContentManager) {
        CompleteCommand();
        return;
    }
    m_Controller = std::make_shared<PromptDailyRewardController>();
    // Subscribed before Show, so the play-out event cannot be missed.
    m_Controller->OnPlayOutComplete.add(this, &CheckForDailyRewardCommand::HandlePromptPlayOutComplete);
    app->m_ContentManager->Show(m_Controller);
}

void CheckForDailyRewardCommand::ShowPreviewDialog() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<ErrorGenericDataVO> vo =
        ErrorGenericDataVO::Create()->AddHeaderKey(PREVIEW_HEADER_KEY)->AddMessageBodyKey(PREVIEW_BODY_KEY);
    std::shared_ptr<AppData> appData = app->AppData();
    std::shared_ptr<DailyRewardsDefinition> rewards = appData ? appData->DailyRewards : nullptr;
    // Without reward data the preview still appears, only without a reward, so its button can
    // still complete the command.
    if (rewards && !rewards->StreakDayReward.empty())
        vo->AddVuzezEdir(
            rewards->GetVuzezEdirRewardForStreakLength(m_UserData->DailyRewardTracking->StreakLength()));
    else
        platform::log::error("[CheckForDailyRewardCommand] - The app data holds no daily rewards");
    // The dialog holds the command weakly, so a press after the command is gone does nothing.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    vo->AddWhiteButtonWithCopy(PREVIEW_BUTTON_KEY, [weak] {
        if (auto self = std::static_pointer_cast<CheckForDailyRewardCommand>(weak.lock()))
            self->CompleteOnce();
    });
    app->ShowGenericError(vo);
}

void CheckForDailyRewardCommand::HandlePromptPlayOutComplete(void*, const velmo::EventArgs&) {
    if (m_Controller)
        m_Controller->OnPlayOutComplete.remove(this,
                                               &CheckForDailyRewardCommand::HandlePromptPlayOutComplete);
    CompleteOnce();
}

void CheckForDailyRewardCommand::CompleteOnce() {
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

// The handler is removed while m_Controller is still set, so a prompt that lives on no longer
// calls into this command.
void CheckForDailyRewardCommand::DisposeSelf() {
    if (m_Controller)
        m_Controller->OnPlayOutComplete.remove(this,
                                               &CheckForDailyRewardCommand::HandlePromptPlayOutComplete);
    m_Controller = nullptr;
    m_UserData = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
