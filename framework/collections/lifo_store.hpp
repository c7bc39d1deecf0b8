#pragma once
// A last-in-first-out stack of items: the item stored last is fetched first.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/collections/i_item_store.hpp"

namespace velmo::core::collection {

template <typename T>
class LIFOStore : public IItemStore<T> {
public:
    using const_iterator = typename std::vector<T>::const_reverse_iterator;

    // The capacity is reserved up front; it is not a limit.
    explicit LIFOStore(int capacity) {
        if (capacity < 0) throw std::invalid_argument("[LIFO Store] - The capacity must not be negative");
        m_Stack.reserve(static_cast<size_t>(capacity));
    }
    LIFOStore(const LIFOStore&) = delete;
    LIFOStore& operator=(const LIFOStore&) = delete;

    // The stack, from the top down.
    const_iterator begin() const { return m_Stack.crbegin(); }
    const_iterator end() const { return m_Stack.crend(); }
    int Count() const { return static_cast<int>(m_Stack.size()); }
    bool Contains(const T& item) const {
        for (const T& stored : m_Stack) {
            if (stored == item) return true;
        }
        return false;
    }
    // A copy, from the top down.
    std::vector<T> ToArray() const { return std::vector<T>(m_Stack.crbegin(), m_Stack.crend()); }

    bool HasStoredItems() const override { return !m_Stack.empty(); }
    T Fetch() override {
        if (m_Stack.empty()) throw std::logic_error("[LIFO Store] - Stack empty");
        T item = std::move(m_Stack.back());
        m_Stack.pop_back();
        return item;
    }
    void Store(T item) override { m_Stack.push_back(std::move(item)); }
    // Disposes every disposable stored item, from the top down. The items stay in the stack.
    void Dispose() override {
        for (size_t i = m_Stack.size(); i-- > 0;) {
            if (i >= m_Stack.size()) continue;  // an item's disposal took items out
            T item = m_Stack[i];
            detail::DisposeItem(item);
        }
    }

private:
    std::vector<T> m_Stack;
};

}  // namespace velmo::core::collection
