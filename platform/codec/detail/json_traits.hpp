#pragma once
// Compile-time classification of the value types the record mapping supports.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/codec/json/enum_names.hpp"

namespace platform::codec::json {

template <typename T>
class Schema;

// A type that describes its members with `static void describe(json::Schema<T>&)`.
template <typename T>
concept Record = std::is_class_v<T> && requires(Schema<T>& schema) {
    T::describe(schema);
};

namespace detail {

// Per-member settings that reach the value codecs (and pass through lists, maps and optionals).
struct ValueOptions {
    bool enumAsInt = false;
    base::DateTimeKind dateKind = base::DateTimeKind::Unspecified;
};

template <typename V>
inline constexpr bool kDependentFalse = false;

template <typename V>
concept Integer = std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char> &&
                  !std::is_same_v<V, wchar_t> && !std::is_same_v<V, char8_t> &&
                  !std::is_same_v<V, char16_t> && !std::is_same_v<V, char32_t>;

template <typename V>
struct IsOptional : std::false_type {};
template <typename X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <typename V>
struct IsSharedPtr : std::false_type {};
template <typename X>
struct IsSharedPtr<std::shared_ptr<X>> : std::true_type {};

template <typename V>
struct IsVector : std::false_type {};
template <typename X, typename A>
struct IsVector<std::vector<X, A>> : std::true_type {};

template <typename V>
struct IsOrderedMap : std::false_type {};
template <typename K, typename X, typename H>
struct IsOrderedMap<base::OrderedMap<K, X, H>> : std::true_type {
    using Key = K;
    using Mapped = X;
};

template <typename V>
constexpr bool isScalar() {
    return std::is_same_v<V, bool> || Integer<V> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
           std::is_same_v<V, std::string> || std::is_same_v<V, base::DateTime> ||
           std::is_same_v<V, nlohmann::ordered_json>;
}

template <typename V>
constexpr bool isSupported() {
    if constexpr (std::is_const_v<V> || std::is_volatile_v<V> || std::is_reference_v<V>) {
        return false;
    } else if constexpr (isScalar<V>()) {
        return true;
    } else if constexpr (std::is_enum_v<V>) {
        return NamedEnum<V>;
    } else if constexpr (IsOptional<V>::value || IsVector<V>::value) {
        return isSupported<typename V::value_type>();
    } else if constexpr (IsSharedPtr<V>::value) {
        return isSupported<typename V::element_type>();
    } else if constexpr (IsOrderedMap<V>::value) {
        return std::is_same_v<typename IsOrderedMap<V>::Key, std::string> &&
               isSupported<typename IsOrderedMap<V>::Mapped>();
    } else if constexpr (Record<V>) {
        return std::is_default_constructible_v<V>;
    } else {
        return false;
    }
}

// Whether a member option reaches a value of this type (records carry their own options).
template <typename V, template <typename> class Pred>
constexpr bool reaches() {
    if constexpr (Pred<V>::value) {
        return true;
    } else if constexpr (IsOptional<V>::value || IsVector<V>::value) {
        return reaches<typename V::value_type, Pred>();
    } else if constexpr (IsSharedPtr<V>::value) {
        return reaches<typename V::element_type, Pred>();
    } else if constexpr (IsOrderedMap<V>::value) {
        return reaches<typename IsOrderedMap<V>::Mapped, Pred>();
    } else {
        return false;
    }
}

template <typename V>
struct IsDate : std::is_same<V, base::DateTime> {};

template <typename V>
constexpr bool containsEnum() {
    return reaches<V, std::is_enum>();
}
template <typename V>
constexpr bool containsDate() {
    return reaches<V, IsDate>();
}

template <typename V>
constexpr bool containsRecord() {
    if constexpr (Record<V>) {
        return true;
    } else if constexpr (IsOptional<V>::value || IsVector<V>::value) {
        return containsRecord<typename V::value_type>();
    } else if constexpr (IsSharedPtr<V>::value) {
        return containsRecord<typename V::element_type>();
    } else if constexpr (IsOrderedMap<V>::value) {
        return containsRecord<typename IsOrderedMap<V>::Mapped>();
    } else {
        return false;
    }
}

}  // namespace detail
}  // namespace platform::codec::json
