#include "app/zeph_application.hpp"

#include "platform/services/device_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/analytics/tracking_manager.hpp"

namespace kvo::zeph {

void ZEPHApplication::InitTrackingManager() {
    TrackingManager::ClientDetails details;
    details.ClientVersion =
        BuildNumber.empty() ? platform::services::device().info().buildNumber : BuildNumber;
    details.ServerVersion = "1.5.0";
    details.GameDataVersion = "1.5.0";
    if (m_TrackingManager) m_TrackingManager->Dispose();
    m_TrackingManager = std::make_shared<TrackingManager>(details);
}

}  // namespace kvo::zeph
