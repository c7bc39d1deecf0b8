#pragma once
// Text form of 16-byte GUIDs: 32 lower-case hexadecimal digits, bytes in order, no separators.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::base {

using GuidBytes = std::array<uint8_t, 16>;

std::string guidText(const GuidBytes& bytes);
// Reads 32 hexadecimal digits in either case, also in the dashed 8-4-4-4-12 form and inside
// braces; nullopt for anything else.
std::optional<GuidBytes> parseGuid(std::string_view text);

}  // namespace platform::base
