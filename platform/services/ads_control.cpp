#include "platform/services/ads_control.hpp"

#include "platform/services/services_system.hpp"

namespace platform::services {

AdsControl::AdsControl() : AdsControl(ads()) {}

}  // namespace platform::services
