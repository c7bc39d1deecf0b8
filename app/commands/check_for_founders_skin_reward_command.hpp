#pragma once
// Main-menu check of the founders skin gift: a player without the skin sees the gift prompt and
// the command completes when it has played out.
#include <memory>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class PromptFoundersSkinRewardController;
class UserData;

class CheckForFoundersSkinRewardCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* FOUNDERS_SKIN_ID = "nubbo_studio_glow";

    CheckForFoundersSkinRewardCommand() = default;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandlePromptPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void Unsubscribe();

    std::shared_ptr<kvo::zeph::UserData> m_UserData;
    std::shared_ptr<PromptFoundersSkinRewardController> m_Controller;
};

}  // namespace kvo::zeph
