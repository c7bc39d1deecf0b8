/*
 * Shows one reward card in a prompt and closes the prompt when the card reports that it is done.
 * Once the template has loaded, the controller subscribes to the card's OnDone and starts the
 * card; HandleDone then clears the prompt, and DisposeSelf drops the subscription.
 */
#include "ui/store/prompt_founders_skin_reward_controller.hpp"

#include "app/zeph_application.hpp"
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
    if (!content || !content->FoundersSkinReward) return;
    // Subscribed before Init, so a card that finishes during Init is still heard.
    content->FoundersSkinReward->OnDone.add(this, &PromptFoundersSkinRewardController::HandleDone);
    content->FoundersSkinReward->Init();
}

void PromptFoundersSkinRewardController::HandleDone() {
    if (IsDisposed()) return;
    // Keeps the controller alive until this function returns, even if ClearSelf drops the last
    // other owner.
    auto self = shared_from_this();
    ClearSelf();
}

void PromptFoundersSkinRewardController::DisposeSelf() {
    if (PromptFoundersSkinRewardContent* content = Content(); content && content->FoundersSkinReward)
        content->FoundersSkinReward->OnDone.remove(this, &PromptFoundersSkinRewardController::HandleDone);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
