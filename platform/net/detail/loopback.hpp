#pragma once
// Which hosts and socket addresses count as this machine.
#include <string_view>

struct sockaddr;

namespace platform::net::detail {

// "localhost", 127.0.0.0/8 and ::1 (with or without brackets), case-insensitive.
bool isLoopbackHost(std::string_view host);
bool isLoopbackAddress(const sockaddr* address);

}  // namespace platform::net::detail
