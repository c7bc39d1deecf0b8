#pragma once
// Composite formatting ("{0:0.0} x {1}", "{0,5}", "{{literal}}") and number formats in the
// invariant or en-US culture.
//
// Format items are {index[,alignment][:format]}. Numbers take the standard formats C, D, E, F, G,
// N, P, R and X (upper or lower case, optional precision: "N0", "x2", "D2", "C2") or a custom
// pattern of '0', '#', '.', ',', '%', '\u2030', "E+0", quoted literals, '\\' escapes and up to
// three ';' sections ("0.0#", "#,##0", "+#;-#;+0"). Text and bool arguments ignore the format.
//
// Rounding: midpoints round away from zero on the decimal digits of the value. For float and
// double those digits are the shortest ones that read back to the same value (so 2.5 with "0"
// gives "3" and 0.125 with "0.00" gives "0.13", and 1.005 with "F2" gives "1.01"); integers and
// Decimal use their exact digits. A result that rounds to zero carries no minus sign, except in
// the shortest round-trip form ("R", "G" or none), where -0.0 reads "-0".
//
// The shortest round-trip form ("R", "G" or none) writes up to 17 integer digits for a double
// and 9 for a float before switching to "1E+20" notation, and below 1e-4 it writes "1E-05".
//
// Bad format text (unknown standard letter, D or X on a non-integer, an unmatched brace, a
// missing argument) throws std::invalid_argument.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/culture.hpp"
#include "platform/base/decimal.hpp"

namespace platform::base {

// One argument of a composite format. It holds a view of text arguments, so it lives only as
// long as the call that formats it.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Decimal, Text, Char, Bool };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : bits_(int(sizeof(T) * 8)) {  // NOLINT: implicit by design
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            i_ = int64_t(v);
        } else {
            kind_ = Kind::Unsigned;
            u_ = uint64_t(v);
        }
    }
    FormatArg(bool v) : kind_(Kind::Bool), b_(v) {}                 // NOLINT
    FormatArg(char c) : kind_(Kind::Char), c_(c) {}                 // NOLINT
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}               // NOLINT
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}             // NOLINT
    FormatArg(const Decimal& v) : kind_(Kind::Decimal), m_(v) {}    // NOLINT
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}  // NOLINT
    FormatArg(const char* v)
        : kind_(Kind::Text), text_(v ? std::string_view(v) : std::string_view()) {}  // NOLINT
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}                 // NOLINT

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }  // width of an integer argument
    int64_t asSigned() const { return i_; }
    uint64_t asUnsigned() const { return u_; }
    float asFloat() const { return f_; }
    double asDouble() const { return d_; }
    const Decimal& asDecimal() const { return m_; }
    bool asBool() const { return b_; }
    std::string_view asText() const { return kind_ == Kind::Char ? std::string_view(&c_, 1) : text_; }

private:
    Kind kind_ = Kind::Signed;
    int bits_ = 0;
    int64_t i_ = 0;
    uint64_t u_ = 0;
    float f_ = 0;
    double d_ = 0;
    Decimal m_;
    std::string_view text_;
    char c_ = 0;
    bool b_ = false;
};

// The composite format over a list of arguments.
std::string formatList(const Culture& culture, std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string format(const Culture& culture, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatList(culture, pattern, list);
}

// Invariant culture.
template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return format(Culture::invariant(), pattern, args...);
}

// The default invariant text of a value: integers as they are, float and double in their
// shortest round-trip form (0.1f gives "0.1", 1e20 gives "1E+20"), Decimal with its scale, bool
// as "True" or "False".
std::string toString(const FormatArg& value);
// One value with one format ("N0", "0.0#", "x2"), as a format item would write it.
std::string toString(const FormatArg& value, std::string_view format,
                     const Culture& culture = Culture::invariant());

}  // namespace platform::base
