#include "player/data/account_util.hpp"

#include <cstddef>
#include <string>

namespace kvo::zeph {

namespace {

// Byte offset of the code point at index `count` of a UTF-8 text (the text's size past its end).
size_t CodePointOffset(const std::string& text, size_t count) {
    size_t offset = 0;
    while (offset < text.size() && count > 0) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
        --count;
    }
    return offset;
}

size_t CodePointCount(const std::string& text, size_t byteEnd) {
    size_t count = 0;
    for (size_t i = 0; i < byteEnd && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string AccountUtil::HideEmail(const std::string& srcEmail) {
    const size_t at = srcEmail.find('@');
    // No local part to mask: an empty text, no at sign, or an at sign first.
    if (at == std::string::npos || at == 0) return srcEmail;
    // i: the at sign's position minus one, counted in characters.
    const size_t i = CodePointCount(srcEmail, at) - 1;
    const size_t firstEnd = CodePointOffset(srcEmail, 1);
    std::string result = srcEmail.substr(0, firstEnd);
    result.append(i, '*');
    result.append(srcEmail, CodePointOffset(srcEmail, i), std::string::npos);
    return result;
}

}  // namespace kvo::zeph
