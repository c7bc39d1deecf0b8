#pragma once
// The name table through which an enum is written as its member names.
//
//   template <> struct platform::codec::json::EnumNames<Colour> {
//       static constexpr EnumName<Colour> entries[] = {{Colour::Red, "RED"}, {Colour::Blue, "BLUE"}};
//   };
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace platform::codec::json {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

// Specialise with a static `entries` array (or any range of EnumName<E>).
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    {std::span<const EnumName<E>>(EnumNames<E>::entries)};
};

template <NamedEnum E>
std::span<const EnumName<E>> enumEntries() {
    return std::span<const EnumName<E>>(EnumNames<E>::entries);
}

// The member name of a value; empty when the table does not hold it.
template <NamedEnum E>
std::optional<std::string_view> enumName(E value) {
    for (const auto& entry : enumEntries<E>()) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

// The value of an exact (case-sensitive) member name.
template <NamedEnum E>
std::optional<E> enumFromName(std::string_view name) {
    for (const auto& entry : enumEntries<E>()) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace platform::codec::json
