#pragma once
// What every stand-in service shares: its operation script and log, the reachability rule and the
// delayed delivery of results through the main-thread dispatcher.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/result.hpp"
#include "platform/core/task.hpp"
#include "platform/services/operation_script.hpp"

namespace platform::services {
class ServicesSystem;
}

namespace platform::services::detail {

inline Error unreachableError() {
    return Error{ErrorKind::Request, 1, "network unreachable"};
}

class ServiceCore {
public:
    ServiceCore(ServicesSystem& system, std::vector<std::string> operations)
        : system_(system), script_(std::move(operations)) {}

    struct Plan {
        bool hang = false;
        bool unreachable = false;
        int latency = 1;
        std::optional<Error> error;
    };
    // Logs the call and decides its outcome from the script; a call that needs the network and
    // would succeed fails with "network unreachable" while the device has none.
    Plan plan(const std::string& op, const std::string& detail, bool needsNetwork);
    // Runs fn in phase 1 of a later frame (frames counted even while the app is paused).
    void later(int frames, std::function<void()> fn);

    OperationScript& script() { return script_; }
    OperationLog& log() { return log_; }
    ServicesSystem& system() const { return system_; }

private:
    ServicesSystem& system_;
    OperationScript script_;
    OperationLog log_;
};

// A Task whose result perform() makes at delivery time; a planned error replaces it, and
// onError (if given) sees every error before the task fails.
template <typename T, typename Perform>
Task<T> deliver(ServiceCore& core, const std::string& op, const std::string& detail, bool needsNetwork,
                Perform perform, std::function<void(const Error&)> onError = {}) {
    TaskSource<T> source;
    ServiceCore::Plan plan = core.plan(op, detail, needsNetwork);
    if (plan.hang) return source.task();
    core.later(plan.latency,
               [source, plan, perform = std::move(perform), onError = std::move(onError)]() mutable {
                   Result<T> result = plan.error ? Result<T>(*plan.error) : perform();
                   if (!result.ok() && onError) onError(result.error());
                   source.complete(std::move(result));
               });
    return source.task();
}

}  // namespace platform::services::detail

namespace platform::services::detail {

// Raises the event; an exception from a subscriber is logged and does not stop the service's work.
void logSubscriberException(const char* what);
template <typename Ev, typename... A>
void raiseGuarded(const Ev& event, A&&... args) {
    try {
        event.raise(std::forward<A>(args)...);
    } catch (const std::exception& e) {
        logSubscriberException(e.what());
    }
}

}  // namespace platform::services::detail
