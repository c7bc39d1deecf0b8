#include "ui/store/prompt_daily_reward_controller.hpp"

#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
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
    if (!content) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (content->HeaderText && app && app->m_LocaleManager)
        content->HeaderText->setText(app->m_LocaleManager->GetCopy(HEADER_KEY));
    if (content->CloseButton)
        content->CloseButton->onClick.add(this, &PromptDailyRewardController::HandleClosePressed);
}

void PromptDailyRewardController::HandleClosePressed() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed()) return;
    auto self = shared_from_this();
    ClearSelf();
}

void PromptDailyRewardController::DisposeSelf() {
    if (PromptDailyRewardContent* content = Content(); content && content->CloseButton)
        content->CloseButton->onClick.remove(this, &PromptDailyRewardController::HandleClosePressed);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
