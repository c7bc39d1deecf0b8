#pragma once
// Strict invariant parsers. White space (space, \t \n \v \f \r) may surround the text; anything
// else that does not belong to the number makes the parse fail.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform::base {

// Why a parse failed, for callers that report format and overflow errors differently.
enum class ParseError { None, Format, Overflow };

// [ws][+|-]digits[ws]. A value beyond the type's range is an overflow; "-0" is accepted by the
// unsigned parsers, any other negative value is an overflow there.
std::optional<int32_t> parseInt32(std::string_view text, ParseError* error = nullptr);
std::optional<int64_t> parseInt64(std::string_view text, ParseError* error = nullptr);
std::optional<uint32_t> parseUInt32(std::string_view text, ParseError* error = nullptr);
std::optional<uint64_t> parseUInt64(std::string_view text, ParseError* error = nullptr);
// [ws]hex digits (either case, no prefix, no sign)[ws].
std::optional<uint64_t> parseHexUInt64(std::string_view text, ParseError* error = nullptr);

// [ws][+|-](digits[.digits] | .digits)[(e|E)[+|-]digits][ws], or NaN / Infinity (any case, with
// a sign for Infinity). Correctly rounded. A finite value beyond the type's range is an overflow;
// a value too small for it reads as zero.
std::optional<double> parseDouble(std::string_view text, ParseError* error = nullptr);
std::optional<float> parseFloat(std::string_view text, ParseError* error = nullptr);

// "true" or "false" in any case, with white space around.
std::optional<bool> parseBool(std::string_view text);

// One row of an enumeration's name table.
template <typename E>
struct EnumName {
    std::string_view name;
    E value;
};

namespace detail {
bool equalsAsciiIgnoreCase(std::string_view a, std::string_view b);
std::string_view trimAsciiSpace(std::string_view text);
}  // namespace detail

// The value whose name equals `text` exactly (or ignoring ASCII case); nullopt when none does.
template <typename E>
std::optional<E> parseEnumName(std::string_view text, std::span<const EnumName<E>> names,
                               bool ignoreCase = false) {
    for (const EnumName<E>& n : names) {
        if (ignoreCase ? detail::equalsAsciiIgnoreCase(n.name, text) : n.name == text) return n.value;
    }
    return std::nullopt;
}
template <typename E, size_t N>
std::optional<E> parseEnumName(std::string_view text, const EnumName<E> (&names)[N],
                               bool ignoreCase = false) {
    return parseEnumName(text, std::span<const EnumName<E>>(names), ignoreCase);
}
template <typename E, size_t N>
std::optional<E> parseEnumName(std::string_view text, const std::array<EnumName<E>, N>& names,
                               bool ignoreCase = false) {
    return parseEnumName(text, std::span<const EnumName<E>>(names), ignoreCase);
}

// A member name (after trimming white space) or an integer in the range of the underlying type,
// which need not name a member.
template <typename E>
std::optional<E> parseEnum(std::string_view text, std::span<const EnumName<E>> names,
                           bool ignoreCase = false) {
    std::string_view t = detail::trimAsciiSpace(text);
    if (!t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+')) {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>) {
            auto v = parseInt64(t);
            if (!v || *v < int64_t(std::numeric_limits<U>::min()) ||
                *v > int64_t(std::numeric_limits<U>::max())) {
                return std::nullopt;
            }
            return E(U(*v));
        } else {
            auto v = parseUInt64(t);
            if (!v || *v > uint64_t(std::numeric_limits<U>::max())) return std::nullopt;
            return E(U(*v));
        }
    }
    return parseEnumName(t, names, ignoreCase);
}
template <typename E, size_t N>
std::optional<E> parseEnum(std::string_view text, const EnumName<E> (&names)[N], bool ignoreCase = false) {
    return parseEnum(text, std::span<const EnumName<E>>(names), ignoreCase);
}

// The name of a value, or an empty view when the table has none.
template <typename E>
std::string_view enumName(E value, std::span<const EnumName<E>> names) {
    for (const EnumName<E>& n : names)
        if (n.value == value) return n.name;
    return {};
}
template <typename E, size_t N>
std::string_view enumName(E value, const EnumName<E> (&names)[N]) {
    return enumName(value, std::span<const EnumName<E>>(names));
}

}  // namespace platform::base
