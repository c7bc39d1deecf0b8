#pragma once
// Keeps commands that nobody else holds (the sign-in chain, the sync after a link) alive until
// they complete.
#include <memory>

#include "framework/commands/i_command.hpp"

namespace kvo::zeph::detail {

class RunningCommands {
public:
    // Holds the command, executes it and lets go of it when it completes or is disposed.
    static void Run(std::shared_ptr<velmo::ICommand> command);
    static size_t Count();
};

}  // namespace kvo::zeph::detail
