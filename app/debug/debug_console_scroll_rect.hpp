#pragma once
// The debug console's list of stored messages.
#include <memory>

#include "app/debug/debug_console_log_entry.hpp"
#include "app/debug/infinite_scroll_rect.hpp"
#include "app/debug/stored_log.hpp"

namespace kvo::zeph {

class DebugConsoleScrollRect : public InfiniteScrollRect<DebugConsoleLogEntry, std::shared_ptr<StoredLog>> {};

}  // namespace kvo::zeph
