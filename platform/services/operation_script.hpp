#pragma once
// Test scripting shared by every stand-in service: the outcome of the next call of an operation,
// and the log of the operations called.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.hpp"

namespace platform::services {

class ScriptedOutcome {
public:
    enum class Mode { Succeed, Fail, Hang };

    ScriptedOutcome& succeed();
    ScriptedOutcome& fail(ErrorKind kind, int code, std::string message);
    // Frames until the result is delivered (at least 1).
    ScriptedOutcome& latency(int frames);
    // The result never arrives.
    ScriptedOutcome& hang();

    Mode mode() const { return mode_; }
    const Error& error() const { return error_; }
    const std::optional<int>& latencyFrames() const { return latency_; }

private:
    Mode mode_ = Mode::Succeed;
    Error error_;
    std::optional<int> latency_;
};

class OperationScript {
public:
    explicit OperationScript(std::vector<std::string> operations) : known_(std::move(operations)) {}

    // Queues an outcome for the next call of op; throws std::invalid_argument for an unknown op.
    ScriptedOutcome& next(const std::string& op);
    // The queued outcome for this call, if any.
    std::optional<ScriptedOutcome> take(const std::string& op);
    const std::vector<std::string>& operations() const { return known_; }

private:
    std::vector<std::string> known_;
    std::map<std::string, std::deque<ScriptedOutcome>> queued_;
};

// "op" or "op detail" lines, in call order.
class OperationLog {
public:
    void add(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return entries_; }
    bool contains(const std::string& entry) const;
    void clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

}  // namespace platform::services
