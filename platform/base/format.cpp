#include "platform/base/format.hpp"

#include <stdexcept>

#include "platform/base/detail/number_format.hpp"

namespace platform::base {

namespace {

[[noreturn]] void badComposite(std::string_view pattern, const char* why) {
    throw std::invalid_argument("format \"" + std::string(pattern) + "\": " + why);
}

// Code points of UTF-8 text (continuation bytes do not count).
size_t textWidth(std::string_view s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string formatOne(const FormatArg& v, std::string_view spec, const Culture& c) {
    using K = FormatArg::Kind;
    switch (v.kind()) {
        case K::Signed:
            return detail::formatNumber(detail::integerInput(v.asSigned(), v.bits()), spec, c);
        case K::Unsigned:
            return detail::formatNumber(detail::unsignedInput(v.asUnsigned(), v.bits()), spec, c);
        case K::Float:
            return detail::formatNumber(detail::floatInput(v.asFloat()), spec, c);
        case K::Double:
            return detail::formatNumber(detail::doubleInput(v.asDouble()), spec, c);
        case K::Decimal:
            return detail::formatNumber(detail::decimalInput(v.asDecimal().toString()), spec, c);
        case K::Bool:
            return v.asBool() ? "True" : "False";
        case K::Text:
        case K::Char:
            return std::string(v.asText());
    }
    return {};
}

}  // namespace

std::string formatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args) {
    constexpr int Limit = 1'000'000;
    std::string out;
    size_t i = 0;
    const size_t n = pattern.size();
    auto skipSpaces = [&] {
        while (i < n && pattern[i] == ' ') ++i;
    };
    while (i < n) {
        char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            badComposite(pattern, "unmatched '}' (write \"}}\" for a brace)");
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        if (i >= n || pattern[i] < '0' || pattern[i] > '9')
            badComposite(pattern, "expected an argument index after '{'");
        int index = 0;
        while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
            index = index * 10 + (pattern[i++] - '0');
            if (index >= Limit) badComposite(pattern, "argument index too large");
        }
        skipSpaces();
        int width = 0;
        bool leftAlign = false;
        if (i < n && pattern[i] == ',') {
            ++i;
            skipSpaces();
            if (i < n && pattern[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || pattern[i] < '0' || pattern[i] > '9')
                badComposite(pattern, "expected an alignment after ','");
            while (i < n && pattern[i] >= '0' && pattern[i] <= '9') {
                width = width * 10 + (pattern[i++] - '0');
                if (width >= Limit) badComposite(pattern, "alignment too large");
            }
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && pattern[i] == ':') {
            size_t start = ++i;
            while (i < n && pattern[i] != '}') {
                if (pattern[i] == '{') badComposite(pattern, "'{' inside a format");
                ++i;
            }
            spec = pattern.substr(start, i - start);
        }
        if (i >= n || pattern[i] != '}') badComposite(pattern, "expected '}' to close a format item");
        ++i;
        if (size_t(index) >= args.size()) {
            throw std::invalid_argument("format \"" + std::string(pattern) + "\": argument {" +
                                        std::to_string(index) + "} missing (" + std::to_string(args.size()) +
                                        " given)");
        }
        std::string text = formatOne(args[size_t(index)], spec, culture);
        size_t w = textWidth(text);
        if (w < size_t(width)) {
            std::string pad(size_t(width) - w, ' ');
            text = leftAlign ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

std::string toString(const FormatArg& value) {
    return formatOne(value, {}, Culture::invariant());
}

std::string toString(const FormatArg& value, std::string_view format, const Culture& culture) {
    return formatOne(value, format, culture);
}

}  // namespace platform::base
