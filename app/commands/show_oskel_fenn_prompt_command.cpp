/*
 * Decides whether the prompt is due, shows it through the content manager and then waits for its
 * continue event. The seen flag is written on continue, not on showing, so a prompt that was never
 * continued stays due.
 */
#include "app/commands/show_oskel_fenn_prompt_command.hpp"

#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/prompt_oskel_message_controller.hpp"

namespace kvo::zeph {

void ShowOskelFennPromptCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The application test has to stand first, because the later operands dereference it.
    if (!app || app->UserData()->HasSeenOskelFennPrompt() || !app->m_ContentManager) {
        CompleteCommand();
        return;
    }
    if (app->m_TrackingManager) app->m_TrackingManager->TrackNewPlayer();
    m_Controller = std::make_shared<PromptOskelMessageController>();
    m_Controller->OnContinueClicked.add(this, &ShowOskelFennPromptCommand::HandleContinueClicked);
    app->m_ContentManager->Show(m_Controller);
}

void ShowOskelFennPromptCommand::HandleContinueClicked() {
    // Only the subscription goes here; m_Controller stays set until DisposeSelf, so Controller()
    // still returns the letter.
    Unsubscribe();
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->UserData()->SetHasSeenOskelFennPrompt(true);
    CompleteCommand();
}

void ShowOskelFennPromptCommand::Unsubscribe() {
    if (m_Controller)
        m_Controller->OnContinueClicked.remove(this, &ShowOskelFennPromptCommand::HandleContinueClicked);
}

void ShowOskelFennPromptCommand::DisposeSelf() {
    // Must precede the reset, since Unsubscribe reaches the event through m_Controller.
    Unsubscribe();
    m_Controller = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
