#pragma once
// Reuses a stored item when there is one, otherwise makes one; nothing is made in advance.
#include <functional>
#include <memory>
#include <utility>

#include "framework/collections/detail/strategy_arguments.hpp"
#include "framework/collections/i_item_store.hpp"
#include "framework/collections/i_loading_strategy.hpp"

namespace velmo::core::collection {

template <typename T>
class LazyLoadingStrategy : public ILoadingStrategy<T> {
public:
    using CreateItem = std::function<T()>;

    LazyLoadingStrategy(CreateItem createItem, std::shared_ptr<IItemStore<T>> itemStore)
        : m_CreateItem(std::move(createItem)), m_ItemStore(std::move(itemStore)) {
        detail::RequireStrategyArguments(m_CreateItem, m_ItemStore);
    }

    T Acquire() override { return m_ItemStore->HasStoredItems() ? m_ItemStore->Fetch() : m_CreateItem(); }

private:
    CreateItem m_CreateItem;
    std::shared_ptr<IItemStore<T>> m_ItemStore;
};

}  // namespace velmo::core::collection
