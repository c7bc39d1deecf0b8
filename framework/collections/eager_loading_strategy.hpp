#pragma once
// Makes a buffer of items up front and, when the store runs dry, a further growth step.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "framework/collections/detail/strategy_arguments.hpp"
#include "framework/collections/i_item_store.hpp"
#include "framework/collections/i_loading_strategy.hpp"

namespace velmo::core::collection {

template <typename T>
class EagerLoadingStrategy : public ILoadingStrategy<T> {
public:
    static constexpr int32_t DEFAULT_GROWTH_STEP_SIZE = 1;
    using CreateItem = std::function<T()>;

    EagerLoadingStrategy(CreateItem createItem, std::shared_ptr<IItemStore<T>> itemStore,
                         int32_t bufferedSize)
        : EagerLoadingStrategy(std::move(createItem), std::move(itemStore), bufferedSize,
                               DEFAULT_GROWTH_STEP_SIZE) {}
    // A growth step below 1 makes an acquire on an empty store fail.
    EagerLoadingStrategy(CreateItem createItem, std::shared_ptr<IItemStore<T>> itemStore,
                         int32_t bufferedSize, int32_t growthStepSize)
        : m_CreateItem(std::move(createItem)),
          m_ItemStore(std::move(itemStore)),
          m_GrowthStepSize(growthStepSize) {
        detail::RequireStrategyArguments(m_CreateItem, m_ItemStore);
        Preload(bufferedSize);
    }

    T Acquire() override {
        if (!m_ItemStore->HasStoredItems()) Preload(m_GrowthStepSize);
        return m_ItemStore->Fetch();
    }

private:
    void Preload(int32_t count) {
        for (int32_t i = 0; i < count; ++i) m_ItemStore->Store(m_CreateItem());
    }

    CreateItem m_CreateItem;
    std::shared_ptr<IItemStore<T>> m_ItemStore;
    int32_t m_GrowthStepSize;
};

}  // namespace velmo::core::collection
