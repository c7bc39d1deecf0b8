#pragma once
// The compact JSON writer: exact bytes, no whitespace, ASCII-only output.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform::codec::json {

// Appends JSON tokens to a string. Callers place the separators ('{', ',', ':' ...) themselves.
//
// Number forms:
// - integers as they are;
// - floating values with the shortest digits that read back to the same value of their own type
//   (a float is printed as a float: 0.1f gives 0.1), no forced ".0", "-0" for negative zero;
//   fixed notation for decimal exponents in [-5, 15), otherwise "1e+20", "1.5e-07" (at least two
//   exponent digits);
// - NaN and the infinities as the strings "NaN", "Infinity" and "-Infinity".
// Strings: \" \\ \b \f \n \r \t, every other character outside 32..126 as \u with four lower-case
// hex digits of its UTF-16 units (a surrogate pair beyond the basic plane); each maximal invalid
// UTF-8 sequence becomes \ufffd.
class Writer {
public:
    Writer() = default;

    void writeNull() { out_.append("null", 4); }
    void writeBool(bool v) { v ? out_.append("true", 4) : out_.append("false", 5); }
    void writeInt(int64_t v);
    void writeUInt(uint64_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeString(std::string_view text);
    // A free JSON value, with the same number and string rules.
    void writeJson(const nlohmann::ordered_json& value);

    // Text that is already valid JSON (separators, pre-escaped keys).
    void writeRaw(std::string_view text) { out_.append(text); }
    void writeChar(char c) { out_.push_back(c); }

    const std::string& text() const { return out_; }
    std::string take() { return std::move(out_); }
    void reserve(size_t n) { out_.reserve(n); }

private:
    std::string out_;
};

// The value as compact JSON text, written by Writer.
std::string writeCompact(const nlohmann::ordered_json& value);

// The quoted, escaped form of a text (what Writer::writeString appends).
std::string quotedText(std::string_view text);

}  // namespace platform::codec::json
