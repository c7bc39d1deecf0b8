/*
 * Keeps shared pointers to running commands in one static list, adding each before it executes and
 * removing it on completion or disposal.
 */
#include "player/cloud/detail/running_commands.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/reset.hpp"

namespace kvo::zeph::detail {

namespace {
std::vector<std::shared_ptr<velmo::ICommand>>& Held() {
    // Allocated once and never destroyed, so the list stays usable during program exit.
    static auto* held = new std::vector<std::shared_ptr<velmo::ICommand>>();
    return *held;
}

void Release(const velmo::ICommand* command) {
    auto& held = Held();
    held.erase(
        std::remove_if(held.begin(), held.end(), [command](const auto& c) { return c.get() == command; }),
        held.end());
}
}  // namespace

PLATFORM_RESET_HOOK(zephCloudRunningCommands) {
    Held().clear();
}

void RunningCommands::Run(std::shared_ptr<velmo::ICommand> command) {
    if (!command) return;
    // Must come before Execute: a command that completes inside Execute is then added and removed
    // in turn, instead of being added after its removal and staying held.
    Held().push_back(command);
    const velmo::ICommand* raw = command.get();
    // Captures the raw pointer because a shared one, stored in the command's own event, would keep
    // the command alive forever.
    command->OnComplete.add([raw](void*, const velmo::EventArgs&) { Release(raw); });
    command->Execute();
    // A command disposed without completing is let go as well.
    if (command->IsDisposed()) Release(raw);
}

// Drops commands disposed after Run returned, which raise no completion, before counting.
size_t RunningCommands::Count() {
    auto& held = Held();
    held.erase(std::remove_if(held.begin(), held.end(), [](const auto& c) { return c->IsDisposed(); }),
               held.end());
    return held.size();
}

}  // namespace kvo::zeph::detail
