/*
 * Reads the reachability reported by the platform's network service and stores it as a flag on the
 * application, then completes; any value other than NotReachable counts as connected.
 */
#include "app/commands/init_network_connectivity_command.hpp"

#include "app/zeph_application.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

bool InitNetworkConnectivityCommand::IsConnectedToNetwork() {
    return platform::services::network().reachability() != platform::services::Reachability::NotReachable;
}

void InitNetworkConnectivityCommand::ExecuteActual() {
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->IsConnectedToNetwork = IsConnectedToNetwork();
    CompleteCommand();
}

}  // namespace kvo::zeph
