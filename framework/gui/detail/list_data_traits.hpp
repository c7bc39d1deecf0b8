#pragma once
// How the list view compares its data items: "nothing" (null) and equality by the item type.
#include <concepts>
#include <cstddef>

namespace velmo::gui::controls::detail {

// Null for types that compare with nullptr (pointers, smart pointers, optional-like handles).
template <typename T>
bool IsNothing(const T& value) {
    if constexpr (requires { value == nullptr; }) {
        return value == nullptr;
    } else {
        return false;
    }
}

// The item type's own equality; a type without one never equals another item.
template <typename T>
bool AreEqual(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

}  // namespace velmo::gui::controls::detail
