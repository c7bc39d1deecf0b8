#pragma once
// A LIFO store that can also take items back one frame later (its own Store). Through IItemStore
// it stores at once, as LIFOStore does: the eager strategy stores and fetches in the same call.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/collections/lifo_store.hpp"
#include "framework/delayed/update_handle.hpp"

namespace velmo::core::collection {

template <typename T>
class LIFODeferredStore : public LIFOStore<T> {
public:
    explicit LIFODeferredStore(int capacity) : LIFOStore<T>(capacity) {}

    // Deferred store, reached only through this class: the item joins the stack on the next frame
    // update. A template, so it hides the immediate push without overriding it.
    template <typename U = T>
    void Store(std::type_identity_t<U> item) {
        m_DeferredStores.push_back(std::move(item));
        if (m_IsDeferredStorePending) return;
        m_IsDeferredStorePending = true;
        std::weak_ptr<int> alive = m_Alive;
        UpdateHandle::CallNextFrame([this, alive] {
            if (!alive.expired()) StoreDeferred();
        });
    }

    // Also disposes the items waiting for the flush.
    void Dispose() override {
        if (m_IsDeferredStorePending) {
            for (size_t i = 0; i < m_DeferredStores.size(); ++i) {
                T item = m_DeferredStores[i];
                detail::DisposeItem(item);
            }
        }
        LIFOStore<T>::Dispose();
    }

private:
    // The item deferred first ends on top.
    void StoreDeferred() {
        std::vector<T> deferred = std::move(m_DeferredStores);
        m_DeferredStores.clear();
        m_IsDeferredStorePending = false;
        for (size_t i = deferred.size(); i-- > 0;) LIFOStore<T>::Store(std::move(deferred[i]));
    }

    std::vector<T> m_DeferredStores;
    bool m_IsDeferredStorePending = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace velmo::core::collection
