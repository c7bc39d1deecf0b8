/*
 * Returns the region reported by the platform's device service unchanged, with no fallback value.
 */
#include "util/country_code_util.hpp"

#include "platform/services/device_service.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

std::string CountryCodeUtil::GetCountryCode() {
    return platform::services::device().info().region;
}

}  // namespace kvo::zeph
