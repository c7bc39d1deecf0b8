#include "ui/store/prompt_founders_skin_reward_controller.hpp"

#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "ui/store/prompt_founders_skin_reward_content.hpp"

namespace kvo::zeph {

PromptFoundersSkinRewardController::PromptFoundersSkinRewardController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryGameOverUIAssets", "LibraryMetaGameUIAssets", "LibraryCoreUIAssets"}) {}

PromptFoundersSkinRewardController::~PromptFoundersSkinRewardController() = default;

PromptFoundersSkinRewardContent* PromptFoundersSkinRewardController::Content() const {
    return GetContent<PromptFoundersSkinRewardContent>();
}

void PromptFoundersSkinRewardController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    PromptFoundersSkinRewardContent* content = Content();
    if (!content) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (content->HeaderText && app && app->m_LocaleManager)
        content->HeaderText->setText(app->m_LocaleManager->GetCopy(HEADER_KEY));
    if (content->CloseButton)
        content->CloseButton->onClick.add(this, &PromptFoundersSkinRewardController::HandleClosePressed);
}

void PromptFoundersSkinRewardController::HandleClosePressed() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed()) return;
    auto self = shared_from_this();
    ClearSelf();
}

void PromptFoundersSkinRewardController::DisposeSelf() {
    if (PromptFoundersSkinRewardContent* content = Content(); content && content->CloseButton)
        content->CloseButton->onClick.remove(this, &PromptFoundersSkinRewardController::HandleClosePressed);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
