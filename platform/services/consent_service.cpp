#include "platform/services/consent_service.hpp"

#include <string>

namespace platform::services {

void ConsentService::set(ConsentIntent ads, ConsentIntent analytics) {
    state_ = ConsentState{ads, analytics};
    log_.add("set " + std::to_string(int(ads)) + "," + std::to_string(int(analytics)));
}

}  // namespace platform::services
