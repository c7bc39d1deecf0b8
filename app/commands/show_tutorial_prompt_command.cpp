/*
 * Skips straight to completion when the tutorial has been seen or cannot be shown; otherwise shows
 * the prompt and stays open until its OnTutorialComplete event. The command reads the seen flags
 * but does not write them.
 */
#include "app/commands/show_tutorial_prompt_command.hpp"

#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "player/data/user_data.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"

namespace kvo::zeph {

void ShowTutorialPromptCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager) {
        CompleteCommand();
        return;
    }
    std::shared_ptr<LocalSettings> settings = app->LocalSettings();
    // Either flag is enough to skip the prompt. Missing local settings count as not shown, leaving
    // the player's record to decide.
    const bool seen =
        app->UserData()->HasSeenTutorialPrompt() || (settings && settings->HasTutorialBeenShown);
    if (seen) {
        CompleteCommand();
        return;
    }
    m_Controller = std::make_shared<PromptTutorialController>();
    // Subscribed before Show, so an event raised while showing is not missed.
    m_Controller->OnTutorialComplete.add(this, &ShowTutorialPromptCommand::HandleTutorialComplete);
    app->m_ContentManager->Show(m_Controller);
}

void ShowTutorialPromptCommand::HandleTutorialComplete() {
    Unsubscribe();
    CompleteCommand();
}

void ShowTutorialPromptCommand::Unsubscribe() {
    if (m_Controller)
        m_Controller->OnTutorialComplete.remove(this, &ShowTutorialPromptCommand::HandleTutorialComplete);
}

void ShowTutorialPromptCommand::DisposeSelf() {
    // Needs m_Controller still set; on a skipped prompt it is null and nothing is removed.
    Unsubscribe();
    m_Controller = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
