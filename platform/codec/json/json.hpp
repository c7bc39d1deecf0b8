#pragma once
// Records and values to compact JSON text and back.
//
// encode: members in declared order, fields first, then included properties; see Writer for the
// number and string forms. decode: starts from a default-constructed value and sets only the keys
// present; unknown keys are ignored; invalid text, a wrong type or an out-of-range number gives a
// DecodeError, never an exception.
//
// Value forms: bool; integers of every width (exact, 64-bit included); float and double; string
// (null reads as empty); enums by member name (json::EnumNames) unless the member says
// enumAsInt(), read from either form; std::optional and std::shared_ptr (null when empty);
// std::vector as an array; base::OrderedMap<std::string, V> as an object in insertion order;
// nested records (by value: null reads as a fresh record); base::DateTime as its bare tick count;
// nlohmann::ordered_json as it stands (these headers only declare it: a file that uses the form
// includes <nlohmann/json.hpp>). A number with a zero fraction or an exponent (5.0, 1e3)
// reads into an integer member when its value is whole and in range.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/codec/json/schema.hpp"
#include "platform/codec/result.hpp"

namespace platform::codec::json {

template <typename T>
concept Encodable = detail::isSupported<std::remove_cvref_t<T>>();

// A const value that holds records is copied first, so that before-encode hooks can run.
template <typename T>
requires Encodable<T> std::string encode(T&& value) {
    using V = std::remove_cvref_t<T>;
    Writer w;
    if constexpr (std::is_const_v<std::remove_reference_t<T>> && detail::containsRecord<V>()) {
        V copy = value;
        detail::writeValue(w, copy, {});
    } else {
        // Values without records are only read by the writer.
        detail::writeValue(w, const_cast<V&>(value), {});
    }
    return w.take();
}

template <typename T>
requires Encodable<T> Result<T> decode(std::string_view text) {
    try {
        detail::Reader reader(text);
        T value{};
        if constexpr (Record<T>) {
            detail::readRecordInto(reader, value);
        } else {
            detail::readValue(reader, value, {});
        }
        reader.finish();
        return value;
    } catch (const detail::ReadFailure& failure) {
        return DecodeError{failure.describe()};
    } catch (const std::exception& e) {
        return DecodeError{std::string("decode failed: ") + e.what()};
    }
}

// Sets the members of an existing record whose keys are present; the others keep their values.
// On failure the record is left unchanged.
template <typename T>
requires Record<T> && std::is_copy_assignable_v<T> Result<void> decodeInto(T& record, std::string_view text) {
    try {
        detail::Reader reader(text);
        T work = record;
        detail::readRecordInto(reader, work);
        reader.finish();
        record = std::move(work);
        return {};
    } catch (const detail::ReadFailure& failure) {
        return DecodeError{failure.describe()};
    } catch (const std::exception& e) {
        return DecodeError{std::string("decode failed: ") + e.what()};
    }
}

}  // namespace platform::codec::json
