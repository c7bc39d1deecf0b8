#include "ui/store/prompt_oskel_message_controller.hpp"

#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "ui/store/prompt_oskel_message_content.hpp"

namespace kvo::zeph {

PromptOskelMessageController::PromptOskelMessageController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

PromptOskelMessageController::~PromptOskelMessageController() = default;

PromptOskelMessageContent* PromptOskelMessageController::Content() const {
    return GetContent<PromptOskelMessageContent>();
}

void PromptOskelMessageController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    PromptOskelMessageContent* content = Content();
    if (!content) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_LocaleManager) {
        velmo::LocaleManager& locale = *app->m_LocaleManager;
        if (content->OskelMessageText) content->OskelMessageText->setText(locale.GetCopy(MESSAGE_BODY_KEY));
        if (content->FromMessageText) content->FromMessageText->setText(locale.GetCopy(MESSAGE_FROM_KEY));
        if (content->OskelFennText) content->OskelFennText->setText(locale.GetCopy(FENN_NAME_KEY));
        if (content->ContinueText) content->ContinueText->setText(locale.GetCopy(CONTINUE_BUTTON_KEY));
    }
    if (content->ContinueButton)
        content->ContinueButton->onClick.add(this, &PromptOskelMessageController::HandleContinueClicked);
}

void PromptOskelMessageController::HandleContinueClicked() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed()) return;
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnContinueClicked);
    ClearSelf();
}

void PromptOskelMessageController::DisposeSelf() {
    OnContinueClicked.clear();
    if (PromptOskelMessageContent* content = Content(); content && content->ContinueButton)
        content->ContinueButton->onClick.remove(this, &PromptOskelMessageController::HandleContinueClicked);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
