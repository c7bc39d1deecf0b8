#pragma once
// A map that keeps its keys in insertion order, with O(1) lookup.
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::base {

template <typename K, typename V, typename Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (auto& kv : init) set(kv.first, kv.second);
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const K& key) const { return index_.count(key) != 0; }

    // Inserts at the end, or replaces the value in place (the key keeps its position).
    V& set(const K& key, V value) {
        auto [it, inserted] = index_.try_emplace(key, items_.size());
        if (!inserted) {
            items_[it->second].second = std::move(value);
            return items_[it->second].second;
        }
        try {
            items_.emplace_back(key, std::move(value));
        } catch (...) {
            index_.erase(it);
            throw;
        }
        return items_.back().second;
    }
    void reserve(size_t n) {
        items_.reserve(n);
        index_.reserve(n);
    }
    // Adds a new key; returns false (and changes nothing) when the key exists.
    bool add(const K& key, V value) {
        if (contains(key)) return false;
        set(key, std::move(value));
        return true;
    }
    V& operator[](const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return items_[it->second].second;
        return set(key, V{});
    }
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    const V& at(const K& key) const {
        const V* v = find(key);
        if (!v) throw std::out_of_range("OrderedMap: key not found");
        return *v;
    }
    V& at(const K& key) {
        V* v = find(key);
        if (!v) throw std::out_of_range("OrderedMap: key not found");
        return *v;
    }
    // Removes the key, keeping the order of the others. Returns whether it was present.
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + std::ptrdiff_t(pos));
        for (size_t i = pos; i < items_.size(); ++i) index_[items_[i].first] = i;
        return true;
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<value_type>& items() const { return items_; }

    bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

private:
    std::vector<value_type> items_;
    std::unordered_map<K, size_t, Hash> index_;
};

}  // namespace platform::base
