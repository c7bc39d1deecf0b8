#include "platform/codec/detail/json_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/utf8.hpp"

namespace platform::codec::json::detail {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of bytes a string copies as they are: printable ASCII other than the quote
// and the backslash. Eight bytes at a time.
const char* plainRunEnd(const char* p, const char* end) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t quote = w ^ (kOnes * '"');
        const uint64_t slash = w ^ (kOnes * '\\');
        const uint64_t special =
            (w | ((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash)) & kHigh;
        if (special) break;
        p += 8;
    }
    while (p < end) {
        const auto c = uint8_t(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p;
    }
    return p;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string ReadFailure::describe() const {
    std::string text;
    for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
        if (!text.empty() && (*it)[0] != '[') text.push_back('.');
        text += *it;
    }
    if (!text.empty()) text += ": ";
    text += message_;
    text += " at offset ";
    text += std::to_string(offset_);
    return text;
}

Reader::Reader(std::string_view text)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {
    // A leading UTF-8 byte-order mark is not part of the value.
    if (text.size() >= 3 && uint8_t(text[0]) == 0xEF && uint8_t(text[1]) == 0xBB && uint8_t(text[2]) == 0xBF)
        p_ += 3;
}

void Reader::fail(std::string message) const {
    throw ReadFailure(std::move(message), offset());
}
void Reader::failAt(size_t offset, std::string message) const {
    throw ReadFailure(std::move(message), offset);
}

void Reader::failUnexpected() const {
    if (p_ == end_) fail("unexpected end of input");
    fail(std::string("unexpected character '") + *p_ + "'");
}

void Reader::failExpected(const char* what) const {
    if (p_ == end_) fail("unexpected end of input");
    fail(what);
}

void Reader::expectLiteral(std::string_view word) {
    if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) fail("invalid literal");
    p_ += word.size();
}

bool Reader::readBool() {
    if (peek() != Token::Bool) fail("expected true or false");
    if (*p_ == 't') {
        expectLiteral("true");
        return true;
    }
    expectLiteral("false");
    return false;
}

NumberText Reader::readNumber() {
    if (peek() != Token::Number) fail("expected a number");
    const char* start = p_;
    NumberText n;
    if (*p_ == '-') ++p_;
    if (p_ == end_ || !isDigit(*p_)) fail("invalid number");
    if (*p_ == '0') {
        ++p_;
    } else {
        while (p_ < end_ && isDigit(*p_)) ++p_;
    }
    if (p_ < end_ && *p_ == '.') {
        n.integral = false;
        ++p_;
        if (p_ == end_ || !isDigit(*p_)) fail("invalid number");
        while (p_ < end_ && isDigit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        n.integral = false;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (p_ == end_ || !isDigit(*p_)) fail("invalid number");
        while (p_ < end_ && isDigit(*p_)) ++p_;
    }
    n.text = std::string_view(start, size_t(p_ - start));
    return n;
}

void Reader::scanString(std::string* out) {
    const char* const open = p_;
    ++p_;  // the opening quote
    for (;;) {
        const char* run = p_;
        p_ = plainRunEnd(p_, end_);
        if (out) out->append(run, size_t(p_ - run));
        if (p_ == end_) failAt(size_t(open - begin_), "unterminated string");
        const auto c = uint8_t(*p_);
        if (c == '"') {
            ++p_;
            return;
        }
        if (c < 0x20) fail("control character in string");
        if (c >= 0x80) {
            const base::Utf8Step step = base::decodeUtf8(reinterpret_cast<const uint8_t*>(p_),
                                                         reinterpret_cast<const uint8_t*>(end_));
            if (!step.valid) fail("invalid UTF-8 in string");
            if (out) out->append(p_, step.length);
            p_ += step.length;
            continue;
        }
        // An escape.
        if (end_ - p_ < 2) failAt(size_t(open - begin_), "unterminated string");
        const char e = p_[1];
        p_ += 2;
        char plain = 0;
        switch (e) {
            case '"':
                plain = '"';
                break;
            case '\\':
                plain = '\\';
                break;
            case '/':
                plain = '/';
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u':
                break;
            default:
                p_ -= 2;
                fail("invalid escape in string");
        }
        if (plain) {
            if (out) out->push_back(plain);
            continue;
        }
        auto readUnit = [this]() -> uint32_t {
            if (end_ - p_ < 4) fail("invalid \\u escape");
            uint32_t v = 0;
            for (int i = 0; i < 4; ++i) {
                const int h = hexValue(p_[i]);
                if (h < 0) fail("invalid \\u escape");
                v = (v << 4) | uint32_t(h);
            }
            p_ += 4;
            return v;
        };
        uint32_t unit = readUnit();
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate pairs with a following low one; alone it becomes U+FFFD.
            cp = 0xFFFD;
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                const char* save = p_;
                p_ += 2;
                const uint32_t low = readUnit();
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                    p_ = save;
                }
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (out) base::appendUtf8(*out, cp);
    }
}

void Reader::readString(std::string& out) {
    if (peek() != Token::String) fail("expected a string");
    out.clear();
    scanString(&out);
}

std::string_view Reader::readStringView(std::string& scratch) {
    if (peek() != Token::String) fail("expected a string");
    // Plain ASCII without escapes is returned in place.
    const char* q = plainRunEnd(p_ + 1, end_);
    if (q < end_ && *q == '"') {
        std::string_view view(p_ + 1, size_t(q - p_ - 1));
        p_ = q + 1;
        return view;
    }
    scratch.clear();
    scanString(&scratch);
    return scratch;
}

void Reader::enter() {
    if (++depth_ > kMaxDepth) fail("nesting too deep");
    ++p_;
}

void Reader::beginObject() {
    if (peek() != Token::Object) fail("expected an object");
    enter();
}

bool Reader::nextKey(bool& first, std::string& scratch, std::string_view& key) {
    skipWhitespace();
    if (p_ == end_) fail("unexpected end of input");
    if (*p_ == '}') {
        ++p_;
        --depth_;
        return false;
    }
    if (!first) {
        if (*p_ != ',') fail("expected ',' or '}'");
        ++p_;
        skipWhitespace();
    }
    first = false;
    if (p_ == end_) fail("unexpected end of input");
    if (*p_ != '"') fail("expected a member name");
    key = readStringView(scratch);
    skipWhitespace();
    if (p_ == end_ || *p_ != ':') fail("expected ':'");
    ++p_;
    return true;
}

void Reader::beginArray() {
    if (peek() != Token::Array) fail("expected an array");
    enter();
}

void Reader::skipValue() {
    switch (peek()) {
        case Token::Object: {
            enter();
            bool first = true;
            std::string scratch;
            std::string_view key;
            while (nextKey(first, scratch, key)) skipValue();
            break;
        }
        case Token::Array: {
            enter();
            bool first = true;
            while (nextElement(first)) skipValue();
            break;
        }
        case Token::String:
            scanString(nullptr);
            break;
        case Token::Number:
            readNumber();
            break;
        case Token::Bool:
            readBool();
            break;
        case Token::Null:
            expectLiteral("null");
            break;
    }
}

void Reader::readJson(nlohmann::ordered_json& out) {
    using J = nlohmann::ordered_json;
    switch (peek()) {
        case Token::Object: {
            enter();
            out = J::object();
            bool first = true;
            std::string scratch;
            std::string_view key;
            while (nextKey(first, scratch, key)) {
                J value;
                std::string name(key);
                readJson(value);
                out[name] = std::move(value);
            }
            break;
        }
        case Token::Array: {
            enter();
            out = J::array();
            bool first = true;
            while (nextElement(first)) {
                J value;
                readJson(value);
                out.push_back(std::move(value));
            }
            break;
        }
        case Token::String: {
            std::string text;
            readString(text);
            out = std::move(text);
            break;
        }
        case Token::Number: {
            const size_t at = offset();
            const NumberText n = readNumber();
            if (n.integral) {
                bool negative = false;
                uint64_t magnitude = 0;
                if (parseInteger(n, negative, magnitude) == IntegerParse::Ok) {
                    if (!negative) {
                        if (magnitude <= uint64_t(std::numeric_limits<int64_t>::max())) {
                            out = int64_t(magnitude);
                        } else {
                            out = magnitude;
                        }
                        break;
                    }
                    if (magnitude <= uint64_t(std::numeric_limits<int64_t>::max()) + 1) {
                        out = int64_t(0 - magnitude);
                        break;
                    }
                }
            }
            double d = 0;
            if (!parseDouble(n, d)) failAt(at, "number out of range");
            out = d;
            break;
        }
        case Token::Bool:
            out = readBool();
            break;
        case Token::Null:
            expectLiteral("null");
            out = nullptr;
            break;
    }
}

void Reader::finish() {
    skipWhitespace();
    if (p_ != end_) fail("unexpected text after the value");
}

}  // namespace platform::codec::json::detail
