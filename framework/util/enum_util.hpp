#pragma once
// Positions of enumeration members in the list of member names ordered by value. An enumeration
// type is given by its name table (platform::base::EnumName rows).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/parse.hpp"

namespace velmo::util {

class EnumUtil {
    // The enumeration type of a name table.
    template <typename Table>
    using EnumOf = std::remove_cvref_t<decltype(std::begin(std::declval<const Table&>())->value)>;

public:
    EnumUtil() = delete;

    // The member names in the order of their values (members of equal value in table order).
    template <typename Table>
    static std::vector<std::string_view> GetNames(const Table& enumType) {
        std::vector<std::pair<std::underlying_type_t<EnumOf<Table>>, std::string_view>> rows;
        for (const auto& row : enumType)
            rows.emplace_back(static_cast<std::underlying_type_t<EnumOf<Table>>>(row.value), row.name);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string_view> names;
        names.reserve(rows.size());
        for (const auto& row : rows) names.push_back(row.second);
        return names;
    }

    // The position of the value's member name; −1 when the value has no member.
    template <typename Table>
    static int32_t GetIndexFromEnumValue(const Table& enumType, EnumOf<Table> enumValue) {
        return GetIndexFromEnumValue(enumType, enumValue, GetNames(enumType));
    }
    template <typename Table, typename Names>
    static int32_t GetIndexFromEnumValue(const Table& enumType, EnumOf<Table> enumValue, const Names& names) {
        const std::string_view name = NameOf(enumType, enumValue);
        if (name.empty()) return -1;
        int32_t index = 0;
        for (const auto& candidate : names) {
            if (std::string_view(candidate) == name) return index;
            ++index;
        }
        return -1;
    }

    // The value of the member at the position; outside the list throws std::out_of_range.
    template <typename Table>
    static EnumOf<Table> GetEnumValueFromIndex(const Table& enumType, int32_t index) {
        return GetEnumValueFromIndex(enumType, index, GetNames(enumType));
    }
    // A name in the list that names no member throws std::invalid_argument.
    template <typename Table, typename Names>
    static EnumOf<Table> GetEnumValueFromIndex(const Table& enumType, int32_t index, const Names& names) {
        const auto count = static_cast<int64_t>(std::distance(std::begin(names), std::end(names)));
        if (index < 0 || index >= count)
            throw std::out_of_range("Index was outside the bounds of the array.");
        const std::string_view name(*std::next(std::begin(names), index));
        for (const auto& row : enumType) {
            if (row.name == name) return row.value;
        }
        throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
    }

private:
    template <typename Table>
    static std::string_view NameOf(const Table& enumType, EnumOf<Table> value) {
        for (const auto& row : enumType) {
            if (row.value == value) return row.name;
        }
        return {};
    }
};

}  // namespace velmo::util
