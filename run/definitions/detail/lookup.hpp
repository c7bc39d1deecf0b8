#pragma once
// The id maps of the content records: adds that refuse a repeated key and finds that fail on a
// missing one.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kvo::zeph::detail {

template <typename T>
using IdLookup = std::map<std::string, std::shared_ptr<T>, std::less<>>;

// The record under the id; a missing id throws std::out_of_range naming the map.
template <typename T>
const std::shared_ptr<T>& FindOrThrow(const IdLookup<T>& lookup, std::string_view id,
                                      std::string_view lookupName) {
    auto it = lookup.find(id);
    if (it == lookup.end()) {
        throw std::out_of_range("The given key '" + std::string(id) + "' was not present in the dictionary " +
                                std::string(lookupName) + ".");
    }
    return it->second;
}

// Content that cannot be used as it stands; the text names the record and the field.
[[noreturn]] inline void FailContent(const std::string& message) {
    throw std::invalid_argument(message);
}

}  // namespace kvo::zeph::detail
