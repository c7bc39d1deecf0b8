#include "ui/run/prompt_tutorial_controller.hpp"

#include <memory>

#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "ui/run/prompt_tutorial_content.hpp"

namespace kvo::zeph {

PromptTutorialController::PromptTutorialController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID,
                             {"LibraryTutorialUIAssets", "LibraryCoreUIAssets"}) {}

PromptTutorialController::~PromptTutorialController() = default;

PromptTutorialContent* PromptTutorialController::Content() const {
    return GetContent<PromptTutorialContent>();
}

void PromptTutorialController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    if (PromptTutorialContent* content = Content(); content && content->ContinueButton)
        content->ContinueButton->onClick.add(this, &PromptTutorialController::HandleContinueClicked);
}

void PromptTutorialController::HandleContinueClicked() {
    if (State() != velmo::ContentState::PlayedIn || IsDisposed() || m_IsClosing) return;
    CloseTutorialPrompt();
}

void PromptTutorialController::CloseTutorialPrompt() {
    m_IsClosing = true;
    auto self = shared_from_this();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized()) app->UserData()->SetHasSeenTutorialPrompt(true);
    std::shared_ptr<LocalSettings> settings = app ? app->LocalSettings() : nullptr;
    if (settings) settings->HasTutorialBeenShown = true;
    if (settings && settings->SettingsChanged() && app->m_SaveManager) {
        std::weak_ptr<velmo::AbstractContentController> weak = weak_from_this();
        app->m_SaveManager->ForceImmediateSettingLocalSave([weak] {
            if (auto locked = std::static_pointer_cast<PromptTutorialController>(weak.lock()))
                locked->FinishClose();
        });
        return;
    }
    FinishClose();
}

void PromptTutorialController::FinishClose() {
    if (IsDisposed()) return;
    velmo::ActionExtensions::Dispatch(OnTutorialComplete);
    ClearSelf();
}

void PromptTutorialController::DisposeSelf() {
    OnTutorialComplete.clear();
    if (PromptTutorialContent* content = Content(); content && content->ContinueButton)
        content->ContinueButton->onClick.remove(this, &PromptTutorialController::HandleContinueClicked);
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
