/*
 * Gives cloud commands a shared offline exit and a completion request that may be repeated:
 * CheckIsConnected ends the command through CompleteOnce, so a caller must return at once when it
 * yields false.
 */
#include "player/cloud/abstract_engine_services_api_command.hpp"

#include <stdexcept>

#include "player/player_host.hpp"

namespace kvo::zeph {

void AbstractEngineServicesApiCommand::ExecuteActual() {
    throw std::logic_error("[" + LogPrefix() + "] - ExecuteActual is not implemented");
}

void AbstractEngineServicesApiCommand::DisposeSelf() {
    AbstractLogCommand::DisposeSelf();
}

// With no current host the answer is offline.
bool AbstractEngineServicesApiCommand::IsConnectedToNetwork() {
    PlayerHost* app = PlayerHost::Current();
    return app && app->IsConnectedToNetwork;
}

bool AbstractEngineServicesApiCommand::CheckIsConnected() {
    if (IsConnectedToNetwork()) return true;
    Log(NO_INTERNET_MESSAGE);
    CompleteOnce();
    return false;
}

// Replies and error handlers can arrive after the command has ended; the state test keeps them
// from completing it twice.
void AbstractEngineServicesApiCommand::CompleteOnce() {
    if (IsDisposed() || State() == velmo::CommandStateEnum::COMPLETE) return;
    CompleteCommand();
}

}  // namespace kvo::zeph
