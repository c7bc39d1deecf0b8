#include "platform/services/cloud_control.hpp"

#include "platform/core/log.hpp"
#include "platform/services/detail/json_file.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

CloudControl::CloudControl() : CloudControl(cloud()) {}

std::string CloudControl::cachedPlayerId() const {
    auto doc = detail::readJsonFile(cloud_->core_.system().files(), cloud_->sessionPath_);
    return detail::textMember(doc, "playerId");
}

void CloudControl::corruptValue(const std::string& key) {
    std::string player = cloud_->signedIn_ ? cloud_->playerId_ : cachedPlayerId();
    if (auto r = cloud_->backend_.corrupt(player, key); !r.ok()) {
        log::warning("[Platform Services] - corruptValue: " + r.error().message);
    }
}

void CloudControl::raiseExpired() {
    CloudService* c = cloud_;
    c->core_.later(1, [c] {
        c->signedIn_ = false;
        c->playerId_.clear();
        c->identities_.clear();
        detail::raiseGuarded(c->expired);
    });
}

void CloudControl::raiseSignedOut() {
    CloudService* c = cloud_;
    c->core_.later(1, [c] {
        c->signedIn_ = false;
        c->playerId_.clear();
        c->identities_.clear();
        detail::raiseGuarded(c->signedOut);
    });
}

}  // namespace platform::services
