#pragma once
// The synchronous write of the local save commands: on the calling (main) thread, under the
// file-system lock, through a temporary file that is flushed and renamed over the old one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.hpp"

namespace kvo::zeph::detail {

platform::Result<void> WriteLocalFileSynchronously(const std::string& path,
                                                   const std::vector<uint8_t>& bytes);

}  // namespace kvo::zeph::detail
