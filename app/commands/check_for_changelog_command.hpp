#pragma once
// Main-menu check of the changelog: an unseen changelog is shown and the command completes when
// its screen has played out.
#include <memory>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class ChangelogController;

class CheckForChangelogCommand : public velmo::AbstractCommand {
public:
    CheckForChangelogCommand() = default;

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void HandleChangelogPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void Unsubscribe();

    std::shared_ptr<ChangelogController> m_Controller;
};

}  // namespace kvo::zeph
