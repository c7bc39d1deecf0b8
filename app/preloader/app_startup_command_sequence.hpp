#pragma once
// The tap-to-begin tree: grants the starting Ink, shows the one-time letter, renders the missing
// character portraits, then goes to the main menu.
#include <memory>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo {
class SequentialCommand;
}

namespace kvo::zeph {

class AppStartupCommandSequence : public velmo::VAbstractDisposable,
                                  public std::enable_shared_from_this<AppStartupCommandSequence> {
public:
    AppStartupCommandSequence();
    ~AppStartupCommandSequence() override;

    // Builds and runs the tree. Call once.
    void Execute();

protected:
    void DisposeSelf() override;

private:
    void HandleOnComplete(void* sender, const velmo::EventArgs& args);

    std::shared_ptr<velmo::SequentialCommand> m_CommandSequence;
};

}  // namespace kvo::zeph
