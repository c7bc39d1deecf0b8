/*
 * Shows the gift prompt only to a player who lacks the skin, and stays open while the prompt
 * plays. ExecuteActual either completes on the spot or subscribes to a new controller and shows
 * it; the play-out event then unsubscribes and completes the command. DisposeSelf drops the same
 * subscription when the command is torn down earlier.
 */
#include "app/commands/check_for_founders_skin_reward_command.hpp"

#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/prompt_founders_skin_reward_controller.hpp"

namespace kvo::zeph {

void CheckForFoundersSkinRewardCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        CompleteCommand();
        return;
    }
    m_UserData = app->UserData();
    if (m_UserData->IsCharacterSkinOwned(FOUNDERS_SKIN_ID) || !app->m_ContentManager) {
        CompleteCommand();
        return;
    }
    m_Controller = std::make_shared<PromptFoundersSkinRewardController>();
    // Subscribed before Show, so a play-out raised within that call still reaches the handler.
    m_Controller->OnPlayOutComplete.add(this,
                                        &CheckForFoundersSkinRewardCommand::HandlePromptPlayOutComplete);
    app->m_ContentManager->Show(m_Controller);
}

void CheckForFoundersSkinRewardCommand::HandlePromptPlayOutComplete(void*, const velmo::EventArgs&) {
    Unsubscribe();
    // A play-out that arrives when the command is no longer executing completes nothing.
    if (State() == velmo::CommandStateEnum::EXECUTING) CompleteCommand();
}

void CheckForFoundersSkinRewardCommand::Unsubscribe() {
    if (m_Controller)
        m_Controller->OnPlayOutComplete.remove(
            this, &CheckForFoundersSkinRewardCommand::HandlePromptPlayOutComplete);
}

void CheckForFoundersSkinRewardCommand::DisposeSelf() {
    Unsubscribe();
    m_Controller = nullptr;
    m_UserData = nullptr;
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
