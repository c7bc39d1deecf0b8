/*
 * Initialises the application's tracking manager if there is one, and completes without waiting
 * for any result.
 */
#include "app/commands/init_tracking_command.hpp"

#include "app/zeph_application.hpp"
#include "player/analytics/tracking_manager.hpp"

namespace kvo::zeph {

void InitTrackingCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_TrackingManager) app->m_TrackingManager->Init();
    CompleteCommand();
}

}  // namespace kvo::zeph
