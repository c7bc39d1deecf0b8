#include "platform/base/guid.hpp"

namespace platform::base {

std::string guidText(const GuidBytes& bytes) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string s;
    s.reserve(32);
    for (uint8_t b : bytes) {
        s += Hex[b >> 4];
        s += Hex[b & 15];
    }
    return s;
}

std::optional<GuidBytes> parseGuid(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return std::nullopt;
    GuidBytes out{};
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (c != '-') return std::nullopt;
            continue;
        }
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0) return std::nullopt;
        out[digit / 2] = uint8_t(out[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
        ++digit;
    }
    return out;
}

}  // namespace platform::base
