#include "platform/services/detail/service_core.hpp"

#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services::detail {

ServiceCore::Plan ServiceCore::plan(const std::string& op, const std::string& detail, bool needsNetwork) {
    log_.add(detail.empty() ? op : op + " " + detail);
    Plan p;
    std::optional<ScriptedOutcome> scripted = script_.take(op);
    if (scripted) {
        if (scripted->latencyFrames()) p.latency = *scripted->latencyFrames();
        if (scripted->mode() == ScriptedOutcome::Mode::Hang) p.hang = true;
        if (scripted->mode() == ScriptedOutcome::Mode::Fail) p.error = scripted->error();
    }
    if (!p.error && needsNetwork && !system_.network().isReachable()) {
        p.error = unreachableError();
        p.unreachable = true;
    }
    return p;
}

void ServiceCore::later(int frames, std::function<void()> fn) {
    system_.schedule(frames, std::move(fn));
}

void logSubscriberException(const char* what) {
    log::exception(std::string("[Platform Services] - A subscriber threw: ") + what);
}

}  // namespace platform::services::detail
