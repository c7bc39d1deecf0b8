#pragma once
// Bytes read as UTF-8 text: every maximal invalid sequence becomes U+FFFD.
#include <cstdint>
#include <string>

#include "platform/codec/bytes.hpp"

namespace velmo::security::detail {

inline std::string DecodeUtf8(platform::codec::ByteView bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            out.push_back(char(b));
            ++i;
            continue;
        }
        size_t need = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        size_t got = 0;
        while (got < need && j < n) {
            const uint8_t c = bytes[j];
            const uint8_t min = got == 0 ? lo : 0x80;
            const uint8_t max = got == 0 ? hi : 0xBF;
            if (c < min || c > max) break;
            ++j;
            ++got;
        }
        if (got == need) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), j - i);
        } else {
            out += kReplacement;
        }
        i = j;
    }
    return out;
}

}  // namespace velmo::security::detail
