#pragma once
// Where released items wait until they are fetched again.
#include "framework/collections/detail/item_disposal.hpp"

namespace velmo::core::collection {

template <typename T>
class IItemStore {
    static_assert(detail::ItemReference<T>, "pool items are references: pointers or handles");

public:
    virtual ~IItemStore() = default;

    // At least one item is stored.
    virtual bool HasStoredItems() const = 0;
    virtual T Fetch() = 0;
    virtual void Store(T item) = 0;
    virtual void Dispose() = 0;
};

}  // namespace velmo::core::collection
