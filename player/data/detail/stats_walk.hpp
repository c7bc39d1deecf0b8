#pragma once
// Pull functions over the statistics tree: the entries of a map (all, or the one of a key) and
// the flattening of a parent walk into the walks of its children. Each pull gives the next entry
// or nothing once the walk has ended.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/ordered_map.hpp"

namespace kvo::zeph::detail {

template <typename T>
using StatsPull = std::function<std::optional<T*>()>;

// The entries of the map in order, or only the entry of the key (nothing when it is absent).
template <typename V>
StatsPull<V> MapEntries(platform::base::OrderedMap<std::string, V>* map, std::optional<std::string> key) {
    if (key) {
        return [map, key = std::move(*key), done = false]() mutable -> std::optional<V*> {
            if (done) return std::nullopt;
            done = true;
            V* entry = map->find(key);
            if (!entry) return std::nullopt;
            return entry;
        };
    }
    return [map, index = size_t(0)]() mutable -> std::optional<V*> {
        if (index >= map->size()) return std::nullopt;
        return &(map->begin() + std::ptrdiff_t(index++))->second;
    };
}

// For each parent, every child its walk gives.
template <typename C, typename P>
StatsPull<C> Flatten(StatsPull<P> parents, std::function<StatsPull<C>(P*)> childrenOf) {
    return [parents = std::move(parents), childrenOf = std::move(childrenOf),
            current = std::optional<StatsPull<C>>()]() mutable -> std::optional<C*> {
        while (true) {
            if (current) {
                if (std::optional<C*> child = (*current)()) return child;
                current.reset();
            }
            std::optional<P*> parent = parents();
            if (!parent) return std::nullopt;
            current = childrenOf(*parent);
        }
    };
}

// a + b with two's-complement wrap-around instead of overflow.
inline int64_t WrappingAdd(int64_t a, int64_t b) {
    return int64_t(uint64_t(a) + uint64_t(b));
}
inline int64_t WrappingSub(int64_t a, int64_t b) {
    return int64_t(uint64_t(a) - uint64_t(b));
}

}  // namespace kvo::zeph::detail
