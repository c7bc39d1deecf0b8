#pragma once
// One message kept by the debug console: its local time of recording and its text, whose first
// character is the type letter ("e" error, "w" warning, "i" information).
#include <cstdint>
#include <string>

namespace kvo::zeph {

class StoredLog {
public:
    explicit StoredLog(std::string message) { Reset(std::move(message)); }

    // Stamps the current local time and stores the message.
    void Reset(std::string message);

    int64_t timestampTicks = 0;
    std::string message;
};

}  // namespace kvo::zeph
