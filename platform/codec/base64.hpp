#pragma once
// Base64 with the standard alphabet and padding (RFC 4648 section 4).
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/bytes.hpp"

namespace platform::codec::base64 {

std::string encode(ByteView data);

// Empty when the text is not padded standard Base64 (length a multiple of 4, '=' only at the
// end, no whitespace).
std::optional<Bytes> decode(std::string_view text);

}  // namespace platform::codec::base64
