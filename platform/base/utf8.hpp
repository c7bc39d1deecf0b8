#pragma once
// One step of UTF-8 decoding with the Unicode "maximal subpart" rule for invalid input.
#include <cstdint>

namespace platform::base {

struct Utf8Step {
    char32_t codePoint = 0;  // U+FFFD when !valid
    uint32_t length = 1;     // bytes consumed (>= 1)
    bool valid = false;
};

// Decodes the sequence starting at p (p < end). An invalid sequence consumes its maximal
// subpart: the longest prefix that could start a valid sequence, at least one byte.
inline Utf8Step decodeUtf8(const uint8_t* p, const uint8_t* end) {
    const uint8_t b0 = p[0];
    if (b0 < 0x80) return {b0, 1, true};
    uint32_t need;
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return {0xFFFD, 1, false};
    }
    uint32_t len = 1;
    for (uint32_t i = 0; i < need; ++i) {
        if (p + len >= end) return {0xFFFD, len, false};
        const uint8_t b = p[len];
        if (b < lo || b > hi) return {0xFFFD, len, false};
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        ++len;
    }
    return {cp, len, true};
}

// Appends the UTF-8 form of a code point (at most U+10FFFF, no surrogates).
template <typename String>
void appendUtf8(String& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

}  // namespace platform::base
