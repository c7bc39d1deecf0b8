#pragma once
// The first bufferedSize acquires always make new items; later ones reuse a stored item when
// there is one and otherwise make (and count) a new one.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/collections/detail/strategy_arguments.hpp"
#include "framework/collections/i_item_store.hpp"
#include "framework/collections/i_loading_strategy.hpp"

namespace velmo::core::collection {

template <typename T>
class FillThenReuseLoadingStrategy : public ILoadingStrategy<T> {
public:
    using CreateItem = std::function<T()>;

    FillThenReuseLoadingStrategy(CreateItem createItem, std::shared_ptr<IItemStore<T>> itemStore,
                                 int32_t bufferedSize)
        : m_CreateItem(std::move(createItem)),
          m_ItemStore(std::move(itemStore)),
          m_BufferedSize(bufferedSize) {
        detail::RequireStrategyArguments(m_CreateItem, m_ItemStore);
    }

    T Acquire() override {
        if (m_CreateCount >= m_BufferedSize && m_ItemStore->HasStoredItems()) return m_ItemStore->Fetch();
        T item = m_CreateItem();
        ++m_CreateCount;  // counted once made, so a failed creation is not counted
        return item;
    }

private:
    CreateItem m_CreateItem;
    std::shared_ptr<IItemStore<T>> m_ItemStore;
    const int32_t m_BufferedSize;
    int32_t m_CreateCount = 0;
};

}  // namespace velmo::core::collection
