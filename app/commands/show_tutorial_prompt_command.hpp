#pragma once
// Runs before a stage starts: shows the tutorial prompt until the player has seen it (on the
// player's record or on this device) and completes when the tutorial ends.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class PromptTutorialController;

class ShowTutorialPromptCommand : public velmo::AbstractCommand {
public:
    ShowTutorialPromptCommand() = default;

    // The tutorial on screen, or null.
    const std::shared_ptr<PromptTutorialController>& Controller() const { return m_Controller; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleTutorialComplete();
    void Unsubscribe();

    std::shared_ptr<PromptTutorialController> m_Controller;
};

}  // namespace kvo::zeph
