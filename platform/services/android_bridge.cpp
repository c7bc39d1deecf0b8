#include "platform/services/android_bridge.hpp"

namespace platform::services {

Result<std::string> AndroidBridge::callStatic(const std::string& className, const std::string& method,
                                              const std::vector<std::string>& args) {
    core_.log().add("callStatic " + className + "." + method);
    if (auto it = handlers_.find({className, method}); it != handlers_.end()) return it->second(args);
    return Result<std::string>::failure(ErrorKind::NotAvailable, "the Android bridge is not available");
}

}  // namespace platform::services
