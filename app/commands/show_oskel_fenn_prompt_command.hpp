#pragma once
// Shows the one-time letter to a new player and completes on its continue button, while the
// letter plays out.
#include <memory>

#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class PromptOskelMessageController;

class ShowOskelFennPromptCommand : public velmo::AbstractCommand {
public:
    ShowOskelFennPromptCommand() = default;

    // The letter on screen, or null.
    const std::shared_ptr<PromptOskelMessageController>& Controller() const { return m_Controller; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleContinueClicked();
    void Unsubscribe();

    std::shared_ptr<PromptOskelMessageController> m_Controller;
};

}  // namespace kvo::zeph
