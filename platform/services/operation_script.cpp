#include "platform/services/operation_script.hpp"

#include <algorithm>
#include <stdexcept>

namespace platform::services {

ScriptedOutcome& ScriptedOutcome::succeed() {
    mode_ = Mode::Succeed;
    return *this;
}

ScriptedOutcome& ScriptedOutcome::fail(ErrorKind kind, int code, std::string message) {
    mode_ = Mode::Fail;
    error_ = Error{kind, code, std::move(message)};
    return *this;
}

ScriptedOutcome& ScriptedOutcome::latency(int frames) {
    latency_ = std::max(1, frames);
    return *this;
}

ScriptedOutcome& ScriptedOutcome::hang() {
    mode_ = Mode::Hang;
    return *this;
}

ScriptedOutcome& OperationScript::next(const std::string& op) {
    if (std::find(known_.begin(), known_.end(), op) == known_.end()) {
        throw std::invalid_argument("[Platform Services] - Unknown operation: " + op);
    }
    auto& queue = queued_[op];
    queue.emplace_back();
    return queue.back();
}

std::optional<ScriptedOutcome> OperationScript::take(const std::string& op) {
    auto it = queued_.find(op);
    if (it == queued_.end() || it->second.empty()) return std::nullopt;
    ScriptedOutcome o = it->second.front();
    it->second.pop_front();
    return o;
}

bool OperationLog::contains(const std::string& entry) const {
    return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
}

}  // namespace platform::services
