#pragma once
// A strict pull reader over JSON text, used by the record mapping. Faults are thrown as
// ReadFailure and turned into DecodeError values at the decode entry points.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/codec/detail/json_numbers.hpp"

namespace platform::codec::json::detail {

class ReadFailure : public std::exception {
public:
    ReadFailure(std::string message, size_t offset) : message_(std::move(message)), offset_(offset) {}
    const char* what() const noexcept override { return message_.c_str(); }

    // Path pieces are added from the innermost outwards while the failure travels up.
    void addKey(std::string_view key) { path_.emplace_back(key); }
    void addIndex(size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }
    // "Stats.Coins[2]: expected an integer at offset 41"
    std::string describe() const;

private:
    std::string message_;
    size_t offset_;
    std::vector<std::string> path_;
};

class Reader {
public:
    static constexpr int kMaxDepth = 256;

    enum class Token { Object, Array, String, Number, Bool, Null };

    explicit Reader(std::string_view text);

    // Skips whitespace and names the next value; fails at the end of input or on a character
    // that starts no value.
    Token peek() {
        skipWhitespace();
        if (p_ != end_) {
            switch (*p_) {
                case '{':
                    return Token::Object;
                case '[':
                    return Token::Array;
                case '"':
                    return Token::String;
                case 't':
                case 'f':
                    return Token::Bool;
                case 'n':
                    return Token::Null;
                default:
                    if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Token::Number;
            }
        }
        failUnexpected();
    }
    // Consumes a null literal when one is next.
    bool tryNull() {
        if (peek() != Token::Null) return false;
        expectLiteral("null");
        return true;
    }
    bool readBool();
    NumberText readNumber();
    void readString(std::string& out);
    // A string compared with known texts (enum names); may point into the input or into scratch.
    std::string_view readStringView(std::string& scratch);

    void beginObject();
    // Moves to the next member; false after the closing brace. `first` starts true.
    bool nextKey(bool& first, std::string& scratch, std::string_view& key);
    void beginArray();
    bool nextElement(bool& first) {
        skipWhitespace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            --depth_;
            return false;
        }
        if (!first) {
            if (p_ == end_ || *p_ != ',') failExpected("expected ',' or ']'");
            ++p_;
        }
        first = false;
        return true;
    }

    // Skips one complete value, checking it.
    void skipValue();
    // Reads any value as a free JSON value.
    void readJson(nlohmann::ordered_json& out);
    // Only whitespace may follow the top-level value.
    void finish();

    size_t offset() const { return size_t(p_ - begin_); }
    [[noreturn]] void fail(std::string message) const;
    [[noreturn]] void failAt(size_t offset, std::string message) const;

private:
    void skipWhitespace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    [[noreturn]] void failUnexpected() const;
    [[noreturn]] void failExpected(const char* what) const;
    void expectLiteral(std::string_view word);
    void scanString(std::string* out);
    void enter();

    const char* begin_;
    const char* p_;
    const char* end_;
    int depth_ = 0;
};

}  // namespace platform::codec::json::detail
