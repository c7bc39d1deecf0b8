/*
 * Shows the daily reward card and waits for its OnDone event, then reports the reward to tracking
 * and clears the prompt. The card is started once the template has loaded, and DisposeSelf
 * detaches from it.
 */
#include "ui/store/prompt_daily_reward_controller.hpp"

#include "app/zeph_application.hpp"
#include "player/analytics/currency_name.hpp"
#include "player/analytics/currency_type.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "ui/store/prompt_daily_reward_content.hpp"

namespace kvo::zeph {

PromptDailyRewardController::PromptDailyRewardController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryGameOverUIAssets", "LibraryMetaGameUIAssets", "LibraryCoreUIAssets"}) {}

PromptDailyRewardController::~PromptDailyRewardController() = default;

PromptDailyRewardContent* PromptDailyRewardController::Content() const {
    return GetContent<PromptDailyRewardContent>();
}

void PromptDailyRewardController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    PromptDailyRewardContent* content = Content();
    if (!content || !content->DailyReward) return;
    // Subscribed before Init, so an OnDone raised while the card is being set up would not be
    // lost.
    content->DailyReward->OnDone.add(this, &PromptDailyRewardController::HandleDone);
    content->DailyReward->Init();
}

void PromptDailyRewardController::HandleDone() {
    if (IsDisposed()) return;
    // Holds a reference for the rest of the handler, because ClearSelf could release the last
    // other owner while this method is still running.
    auto self = shared_from_this();
    PromptDailyRewardContent* content = Content();
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The day and the amount are read from the card, so tracking comes before ClearSelf. Without a
    // tracking manager the report is skipped and the prompt still clears.
    if (content && content->DailyReward && app && app->m_TrackingManager)
        app->m_TrackingManager->TrackRewardDaily(content->DailyReward->CurrentDay(), CurrencyName::VUZEZ_EDIR,
                                                 CurrencyType::GRIND,
                                                 content->DailyReward->VuzezEdirReward());
    ClearSelf();
}

void PromptDailyRewardController::DisposeSelf() {
    // Content can be null here if the template never loaded. The handler is removed before the
    // base class disposes its part.
    if (PromptDailyRewardContent* content = Content(); content && content->DailyReward)
        content->DailyReward->OnDone.remove(this, &PromptDailyRewardController::HandleDone);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
