#include "platform/codec/json/writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/utf8.hpp"

namespace platform::codec::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendUnit(std::string& out, uint32_t unit) {
    const char esc[6] = {'\\',
                         'u',
                         kHex[(unit >> 12) & 0xF],
                         kHex[(unit >> 8) & 0xF],
                         kHex[(unit >> 4) & 0xF],
                         kHex[unit & 0xF]};
    out.append(esc, 6);
}

void appendCodePoint(std::string& out, char32_t cp) {
    if (cp >= 0x10000) {
        const char32_t v = cp - 0x10000;
        appendUnit(out, 0xD800 + (v >> 10));
        appendUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
        appendUnit(out, cp);
    }
}

// Shortest round-trip digits of the value's own type, placed in fixed notation for decimal
// exponents in [-5, 15) and left in scientific form ("1e+20") otherwise.
template <typename F>
void appendFloating(std::string& out, F v) {
    if (std::isnan(v)) {
        out.append("\"NaN\"");
        return;
    }
    if (std::isinf(v)) {
        out.append(v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
        return;
    }
    if (v == 0) {
        out.append(std::signbit(v) ? "-0" : "0");
        return;
    }
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* p = buf;
    const char* const end = res.ptr;
    const char* const e = std::find(p, end, 'e');
    const bool negativeExp = e[1] == '-';
    int exp = 0;
    std::from_chars(e + 2, end, exp);
    if (negativeExp) exp = -exp;
    if (exp < -5 || exp >= 15) {
        out.append(buf, size_t(end - buf));
        return;
    }
    if (*p == '-') {
        out.push_back('-');
        ++p;
    }
    // Significant digits without the point.
    char digits[40];
    size_t n = 0;
    digits[n++] = *p;
    if (p + 1 < e && p[1] == '.') {
        for (const char* q = p + 2; q < e; ++q) digits[n++] = *q;
    }
    if (exp < 0) {
        out.append("0.");
        out.append(size_t(-exp - 1), '0');
        out.append(digits, n);
        return;
    }
    const size_t intDigits = size_t(exp) + 1;
    if (n <= intDigits) {
        out.append(digits, n);
        out.append(intDigits - n, '0');
    } else {
        out.append(digits, intDigits);
        out.push_back('.');
        out.append(digits + intDigits, n - intDigits);
    }
}

template <typename I>
void appendInteger(std::string& out, I v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

}  // namespace

void Writer::writeInt(int64_t v) {
    appendInteger(out_, v);
}
void Writer::writeUInt(uint64_t v) {
    appendInteger(out_, v);
}
void Writer::writeFloat(float v) {
    appendFloating(out_, v);
}
void Writer::writeDouble(double v) {
    appendFloating(out_, v);
}

void Writer::writeString(std::string_view text) {
    out_.push_back('"');
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const auto* const end = p + text.size();
    const auto* run = p;
    while (p < end) {
        const uint8_t c = *p;
        if (c >= 32 && c <= 126 && c != '"' && c != '\\') {
            ++p;
            continue;
        }
        out_.append(reinterpret_cast<const char*>(run), size_t(p - run));
        const char* shortEscape = nullptr;
        switch (c) {
            case '"':
                shortEscape = "\\\"";
                break;
            case '\\':
                shortEscape = "\\\\";
                break;
            case '\b':
                shortEscape = "\\b";
                break;
            case '\f':
                shortEscape = "\\f";
                break;
            case '\n':
                shortEscape = "\\n";
                break;
            case '\r':
                shortEscape = "\\r";
                break;
            case '\t':
                shortEscape = "\\t";
                break;
            default:
                break;
        }
        if (shortEscape) {
            out_.append(shortEscape, 2);
            ++p;
        } else if (c < 0x80) {
            appendUnit(out_, c);
            ++p;
        } else {
            const base::Utf8Step step = base::decodeUtf8(p, end);
            appendCodePoint(out_, step.codePoint);
            p += step.length;
        }
        run = p;
    }
    out_.append(reinterpret_cast<const char*>(run), size_t(p - run));
    out_.push_back('"');
}

void Writer::writeJson(const nlohmann::ordered_json& value) {
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
        case Type::null:
        case Type::discarded:
            writeNull();
            break;
        case Type::boolean:
            writeBool(value.get<bool>());
            break;
        case Type::number_integer:
            writeInt(value.get<int64_t>());
            break;
        case Type::number_unsigned:
            writeUInt(value.get<uint64_t>());
            break;
        case Type::number_float:
            writeDouble(value.get<double>());
            break;
        case Type::string:
            writeString(value.get_ref<const std::string&>());
            break;
        case Type::array: {
            writeChar('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first) writeChar(',');
                first = false;
                writeJson(item);
            }
            writeChar(']');
            break;
        }
        case Type::object: {
            writeChar('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) writeChar(',');
                first = false;
                writeString(it.key());
                writeChar(':');
                writeJson(it.value());
            }
            writeChar('}');
            break;
        }
        case Type::binary: {
            writeChar('[');
            bool first = true;
            for (uint8_t b : value.get_binary()) {
                if (!first) writeChar(',');
                first = false;
                writeUInt(b);
            }
            writeChar(']');
            break;
        }
    }
}

std::string writeCompact(const nlohmann::ordered_json& value) {
    Writer w;
    w.writeJson(value);
    return w.take();
}

std::string quotedText(std::string_view text) {
    Writer w;
    w.writeString(text);
    return w.take();
}

}  // namespace platform::codec::json
