#pragma once
// Opening a web address in the system browser: http and https addresses are recorded as opened,
// anything else is refused with a warning. The control can make the app pause on open and resume
// a number of frames later, as a player leaving for the browser and coming back.
#include <string>
#include <vector>

#include "platform/services/detail/service_core.hpp"

namespace platform::services {

class Browser {
public:
    explicit Browser(ServicesSystem& system) : core_(system, {}) {}

    // True when the address was handed to the browser.
    bool open(const std::string& url);
    static bool isWebAddress(const std::string& url);

private:
    friend class BrowserControl;

    detail::ServiceCore core_;
    std::vector<std::string> opened_;
    int resumeAfterFrames_ = 0;  // 0: opening does not pause the app
};

}  // namespace platform::services
