#pragma once
// Captures the engine log for assertions.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace platform::testkit {

class LogCapture {
public:
    void add(const log::Line& line);
    std::vector<log::Line> all() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    std::vector<std::string> lines(log::Level level) const;
    // Fails the current test when an Error or Exception line was logged.
    void expectNoErrors() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<log::Line> lines_;
};

}  // namespace platform::testkit
