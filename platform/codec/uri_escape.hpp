#pragma once
// Percent-encoding for URI components.
#include <string>
#include <string_view>

namespace platform::codec {

// Keeps the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every other byte of
// the UTF-8 text as %XX with upper-case hex digits.
std::string uriEscape(std::string_view text);

}  // namespace platform::codec
