#pragma once
// An add that returns the dictionary, so that adds chain.
#include <concepts>
#include <stdexcept>
#include <utility>

namespace velmo {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    // Adds with the dictionary's own add; a key already present fails with its duplicate-key
    // error (std::invalid_argument for maps whose add only reports it) and changes nothing.
    template <typename Dictionary, typename K, typename V>
    static Dictionary& AddKeyValuePair(Dictionary& dictionary, const K& key, V&& value) {
        if constexpr (requires { dictionary.Add(key, std::forward<V>(value)); }) {
            dictionary.Add(key, std::forward<V>(value));
        } else if constexpr (requires {
                                 { dictionary.add(key, std::forward<V>(value)) } -> std::same_as<bool>;
                             }) {
            if (!dictionary.add(key, std::forward<V>(value))) throw DuplicateKey();
        } else {
            if (!dictionary.try_emplace(key, std::forward<V>(value)).second) throw DuplicateKey();
        }
        return dictionary;
    }

private:
    static std::invalid_argument DuplicateKey() {
        return std::invalid_argument("An item with the same key has already been added.");
    }
};

}  // namespace velmo
