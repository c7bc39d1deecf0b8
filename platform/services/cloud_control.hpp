#pragma once
// Tests: faults and back-end events of the cloud service.
#include <string>

#include "platform/services/cloud_service.hpp"
#include "platform/services/service_control.hpp"

namespace platform::services {

class CloudControl : public ServiceControl {
public:
    CloudControl();
    explicit CloudControl(CloudService& cloud) : ServiceControl(cloud.core_), cloud_(&cloud) {}

    // The signed-in (or cached-session) player's entry becomes unreadable as text JSON or number.
    void corruptValue(const std::string& key);
    // Next frame: the session expires (signed out, cached session kept) and `expired` is raised.
    void raiseExpired();
    // Next frame: the back end signs the player out and `signedOut` is raised.
    void raiseSignedOut();
    // The token the next interactive account sign-in brings.
    void setNextAccountToken(std::string token) { cloud_->nextAccountToken_ = std::move(token); }
    void setServiceUnavailable(bool unavailable) { cloud_->unavailable_ = unavailable; }
    // The player id in the cached session, or empty.
    std::string cachedPlayerId() const;

private:
    CloudService* cloud_;
};

}  // namespace platform::services
