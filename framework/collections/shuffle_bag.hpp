#pragma once
// A bag that hands out its items in cycles; each cycle is a fresh random order of all items.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "framework/collections/collection_extensions.hpp"

namespace velmo::core::collection {

template <typename T>
class ShuffleBag {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ShuffleBag() = default;
    explicit ShuffleBag(int32_t initialCapacity) {
        if (initialCapacity < 0) throw std::out_of_range("The capacity must not be negative.");
        m_Items.reserve(static_cast<std::size_t>(initialCapacity));
    }
    // Holds the items of the collection, in its order.
    template <typename Collection>
    requires requires(const Collection& c) {
        c.begin();
        c.end();
    }
    explicit ShuffleBag(const Collection& items) : m_Items(items.begin(), items.end()) {}
    ShuffleBag(std::initializer_list<T> items) : m_Items(items) {}
    virtual ~ShuffleBag() = default;

    // Repeats counted.
    virtual int32_t Count() const { return static_cast<int32_t>(m_Items.size()); }
    int32_t Capacity() const { return static_cast<int32_t>(m_Items.capacity()); }
    virtual bool IsReadOnly() const { return false; }

    // The next item of the current cycle; a new cycle (a fresh shuffle) once every item came.
    T Next() {
        if (m_Items.empty())
            throw std::logic_error(
                "The shuffle bag has not been initialized with any values. Cannot return a valid item");
        while (true) {
            if (m_ItemsEnumerator && *m_ItemsEnumerator < m_Items.size())
                return m_Items[(*m_ItemsEnumerator)++];
            CollectionExtensions::Shuffle(m_Items);
            m_ItemsEnumerator = 0;
        }
    }

    virtual void Add(const T& item) { AddMultiple(item, 1); }
    // Appends the item amountToAdd times (not at all when ≤ 0); ends the current cycle either way.
    void AddMultiple(const T& item, int32_t amountToAdd) {
        for (int32_t i = 0; i < amountToAdd; ++i) m_Items.push_back(item);
        m_ItemsEnumerator.reset();
    }
    // Ends the current cycle, then removes the first equal item.
    virtual bool Remove(const T& item) {
        m_ItemsEnumerator.reset();
        auto it = std::find(m_Items.begin(), m_Items.end(), item);
        if (it == m_Items.end()) return false;
        m_Items.erase(it);
        return true;
    }
    virtual void Clear() {
        m_ItemsEnumerator.reset();
        m_Items.clear();
    }
    virtual bool Contains(const T& item) const {
        return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end();
    }
    // Copies every item into array from index on.
    virtual void CopyTo(std::span<T> array, int32_t index) const {
        if (index < 0) throw std::out_of_range("The index must not be negative.");
        if (array.size() < static_cast<std::size_t>(index) + m_Items.size())
            throw std::invalid_argument("The destination array is not long enough.");
        std::copy(m_Items.begin(), m_Items.end(), array.begin() + index);
    }

    // The items in their current order (after a draw, the order of the current cycle).
    virtual const std::vector<T>& GetEnumerator() const { return m_Items; }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

private:
    // Position of the next item of the current cycle; empty before the first draw and after a change.
    std::optional<std::size_t> m_ItemsEnumerator;
    std::vector<T> m_Items;
};

}  // namespace velmo::core::collection
