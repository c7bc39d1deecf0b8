#include "platform/testkit/log_capture.hpp"

#include <gtest/gtest.h>

namespace platform::testkit {

void LogCapture::add(const log::Line& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

std::vector<log::Line> LogCapture::all() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

size_t LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& l : lines_) {
        if (l.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

std::vector<std::string> LogCapture::lines(log::Level level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) {
        if (l.level == level) out.push_back(l.text);
    }
    return out;
}

void LogCapture::expectNoErrors() const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_) {
        if (l.level == log::Level::Error || l.level == log::Level::Exception) {
            ADD_FAILURE() << "unexpected " << log::levelLetter(l.level) << " log at frame " << l.frame << ": " << l.text;
        }
    }
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform::testkit
