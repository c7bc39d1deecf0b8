#pragma once
// Byte buffers as the codecs take and return them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text, without copying.
inline ByteView asBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// The bytes as a text (no validation), without copying.
inline std::string_view asText(ByteView bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace platform::codec
