#pragma once
// A unit of work that is executed once and raises OnComplete when it has finished.
#include "framework/commands/command_state_enum.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace velmo {

class ICommand {
public:
    virtual ~ICommand() = default;

    // Raised when the command completes; the sender is the command as an ICommand*.
    EventHandler OnComplete;

    virtual CommandStateEnum State() const = 0;
    virtual void Execute() = 0;
    virtual bool IsDisposed() const = 0;
    virtual void Dispose() = 0;

protected:
    ICommand() = default;
    ICommand(const ICommand&) = delete;
    ICommand& operator=(const ICommand&) = delete;
};

}  // namespace velmo
