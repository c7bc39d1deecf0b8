#include "platform/services/browser.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

bool Browser::isWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else {
        return false;
    }
    if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

bool Browser::open(const std::string& url) {
    core_.log().add("open " + url);
    if (!isWebAddress(url)) {
        log::warning("[Platform Services] - Browser refused an address that is not http or https: " + url);
        return false;
    }
    opened_.push_back(url);
    if (resumeAfterFrames_ > 0) {
        Engine& engine = core_.system().engine();
        core_.later(1, [&engine] {
            engine.deliverFocus(false);
            engine.deliverPause(true);
        });
        core_.later(1 + resumeAfterFrames_, [&engine] {
            engine.deliverPause(false);
            engine.deliverFocus(true);
        });
    }
    return true;
}

}  // namespace platform::services
