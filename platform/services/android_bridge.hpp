#pragma once
// Calls into Android classes. Away from Android the bridge is not available and every call
// answers NotAvailable at once; tests can install handlers for single static methods.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/services/detail/service_core.hpp"

namespace platform::services {

class AndroidBridge {
public:
    using Handler = std::function<Result<std::string>(const std::vector<std::string>& args)>;

    explicit AndroidBridge(ServicesSystem& system) : core_(system, {}) {}

    bool isAvailable() const { return false; }
    Result<std::string> callStatic(const std::string& className, const std::string& method,
                                   const std::vector<std::string>& args = {});

private:
    friend class BridgeControl;

    detail::ServiceCore core_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

}  // namespace platform::services
