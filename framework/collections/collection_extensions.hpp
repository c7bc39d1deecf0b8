#pragma once
// List operations that pick, insert or remove at a random position, and an in-place shuffle.
// The picks draw from the engine's generator; the shuffle draws from the class's own generator.
#include <concepts>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/core/random.hpp"

namespace velmo {

// A list with a size and element access by index (insert and erase for the operations that
// change its length).
template <typename L>
concept IndexableList = requires(L& list, std::size_t i) {
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

class CollectionExtensions {
public:
    CollectionExtensions() = delete;

    // The process-wide generator of the shuffles, made on first use from the engine's identity
    // stream (so it never shifts the gameplay draws). Next(n) is range(0, n).
    static platform::RandomGenerator& rng();

    // The element at an index drawn from the engine's generator in [0, count).
    template <IndexableList L>
    static decltype(auto) GetAtRandom(L& list) {
        if (list.size() == 0)
            throw std::logic_error("List must contain at least 1 element to return at random.");
        const int index = platform::random().range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Inserts at an index drawn from the engine's generator in [0, count + 1).
    template <IndexableList L, typename T>
    static void InsertAtRandom(L& list, T&& item) {
        const int index = platform::random().range(0, static_cast<int>(list.size()) + 1);
        list.insert(std::next(list.begin(), index), std::forward<T>(item));
    }

    // Removes and returns the element at an index drawn from the engine's generator in [0, count).
    template <IndexableList L>
    static auto RemoveAtRandom(L& list) {
        if (list.size() == 0)
            throw std::logic_error("List must contain at least 1 element to remove at random.");
        const int index = platform::random().range(0, static_cast<int>(list.size()));
        auto it = std::next(list.begin(), index);
        auto item = std::move(*it);
        list.erase(it);
        return item;
    }

    // Fisher–Yates from the end, with rng().
    template <IndexableList L>
    static void Shuffle(L& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rng().range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

}  // namespace velmo
