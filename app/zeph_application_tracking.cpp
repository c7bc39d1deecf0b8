#include "app/zeph_application.hpp"

#include "framework/delayed/update_handle.hpp"
#include "platform/core/app.hpp"
#include "platform/core/routine.hpp"
#include "platform/services/device_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/analytics/tracking_manager.hpp"

namespace kvo::zeph {

namespace {
platform::Routine QuitAfterTrackingDelay() {
    co_await platform::wait::seconds(0.25f);
    platform::app().quit();
}
}  // namespace

void ZEPHApplication::InitTrackingManager() {
    TrackingManager::ClientDetails details;
    details.ClientVersion =
        BuildNumber.empty() ? platform::services::device().info().buildNumber : BuildNumber;
    details.ServerVersion = "1.5.0";
    details.GameDataVersion = "1.5.0";
    if (m_TrackingManager) m_TrackingManager->Dispose();
    m_TrackingManager = std::make_shared<TrackingManager>(details);
}

bool ZEPHApplication::HandleTrackGameEndedEvent() {
    platform::app().setQuitApproval(nullptr);
    if (m_TrackingManager) m_TrackingManager->TrackGameEnd();
    if (m_UpdateHandle) m_UpdateHandle->StartRoutine(QuitAfterTrackingDelay());
    return false;
}

}  // namespace kvo::zeph
