#pragma once
// Reusable items: acquired through a loading strategy, released into an item store.
// The pool owns and disposes its store; the strategy stays the caller's.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/collections/i_item_store.hpp"
#include "framework/collections/i_loading_strategy.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo::core::collection {

template <typename T>
class Pool : public VAbstractDisposable {
public:
    // Pass the same store to the strategy and to the pool.
    Pool(std::shared_ptr<IItemStore<T>> itemStore, std::shared_ptr<ILoadingStrategy<T>> loadingStrategy)
        : m_ItemStore(std::move(itemStore)), m_LoadingStrategy(std::move(loadingStrategy)) {
        if (!m_ItemStore) throw std::invalid_argument("[Pool] - A pool needs an item store");
        if (!m_LoadingStrategy) throw std::invalid_argument("[Pool] - A pool needs a loading strategy");
    }

    T Acquire() {
        RequireLive();
        return m_LoadingStrategy->Acquire();
    }
    // Not checked: release each acquired item once, and stop using it then.
    void Release(T item) {
        RequireLive();
        m_ItemStore->Store(std::move(item));
    }
    // Acquires count items, then releases them in the order they were acquired.
    void Warm(int count) {
        RequireLive();
        if (count < 0) throw std::invalid_argument("[Pool] - The warm count must not be negative");
        if (count == 0) return;
        std::vector<T> results;
        results.reserve(static_cast<size_t>(count));
        try {
            for (int i = 0; i < count; ++i) results.push_back(m_LoadingStrategy->Acquire());
        } catch (...) {
            // The items taken so far go back to the store before the error reaches the caller.
            for (T& item : results) m_ItemStore->Store(std::move(item));
            throw;
        }
        for (T& item : results) m_ItemStore->Store(std::move(item));
    }

protected:
    void DisposeSelf() override {
        if (m_ItemStore) {
            m_ItemStore->Dispose();
            m_ItemStore.reset();
        }
        VAbstractDisposable::DisposeSelf();
    }

private:
    void RequireLive() const {
        if (!m_ItemStore) throw std::logic_error("[Pool] - The pool has been disposed");
    }

    std::shared_ptr<IItemStore<T>> m_ItemStore;
    const std::shared_ptr<ILoadingStrategy<T>> m_LoadingStrategy;
};

}  // namespace velmo::core::collection
