#pragma once
// Start-up step kept for the cache set-up; the file cache needs none, so it completes at once.
#include "framework/commands/abstract_command.hpp"

namespace kvo::zeph {

class InitCachingCommand : public velmo::AbstractCommand {
public:
    InitCachingCommand() = default;

protected:
    void ExecuteActual() override { CompleteCommand(); }
};

}  // namespace kvo::zeph
