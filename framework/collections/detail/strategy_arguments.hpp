#pragma once
// Argument checks shared by the loading strategies.
#include <functional>
#include <memory>
#include <stdexcept>

#include "framework/collections/i_item_store.hpp"

namespace velmo::core::collection::detail {

template <typename T>
void RequireStrategyArguments(const std::function<T()>& createItem,
                              const std::shared_ptr<IItemStore<T>>& itemStore) {
    if (!createItem)
        throw std::invalid_argument("[Pool] - A loading strategy needs an item-creation function");
    if (!itemStore) throw std::invalid_argument("[Pool] - A loading strategy needs an item store");
}

}  // namespace velmo::core::collection::detail
