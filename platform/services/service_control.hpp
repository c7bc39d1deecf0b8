#pragma once
// Tests and the input script: the shared part of every service control. A control is a thin
// handle on one engine's service; the default constructors take the current engine's.
#include <string>
#include <vector>

#include "platform/services/detail/service_core.hpp"

namespace platform::services {

class ServiceControl {
public:
    // Scripts the next call of an operation: succeed(), fail(kind, code, message), latency(frames)
    // or hang(). Unknown operation names throw std::invalid_argument.
    ScriptedOutcome& next(const std::string& op) { return core_->script().next(op); }
    // "op" or "op detail" per call, in order.
    const std::vector<std::string>& operations() const { return core_->log().entries(); }
    bool called(const std::string& entry) const { return core_->log().contains(entry); }

protected:
    explicit ServiceControl(detail::ServiceCore& core) : core_(&core) {}
    detail::ServiceCore* core_;
};

}  // namespace platform::services
