#include "app/debug/stored_log.hpp"

#include "platform/core/clock.hpp"

namespace kvo::zeph {

void StoredLog::Reset(std::string text) {
    timestampTicks = platform::clock().localNow().ticks();
    message = std::move(text);
}

}  // namespace kvo::zeph
