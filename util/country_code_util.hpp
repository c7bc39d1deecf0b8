#pragma once
// The device's region.
#include <string>

namespace kvo::zeph {

class CountryCodeUtil {
public:
    CountryCodeUtil() = delete;

    // The two-letter ISO 3166 code of the device's region ("US").
    static std::string GetCountryCode();
};

}  // namespace kvo::zeph
