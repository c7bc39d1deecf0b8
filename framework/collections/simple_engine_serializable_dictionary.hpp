#pragma once
// A key-to-value dictionary that a serialiser can store as two lists. The map is the truth at run
// time; m_Keys and m_Values are a snapshot, written by BeforeSerialize and read back by
// AfterDeserialize, and not kept in step by the other operations.
//
// Every operation, both hooks included, holds the dictionary's own re-entrant lock for its whole
// duration. Only the creation of an enumerator is locked, not the enumeration itself: changing the
// dictionary while an enumeration is under way makes its next step throw std::logic_error.
//
// Errors: a missing key on Get (std::out_of_range), an existing key on Add (std::invalid_argument),
// a null key (std::invalid_argument); the pair forms and IsReadOnly throw std::logic_error (not
// implemented). The JSON record mapping stores the two lists and runs the hooks.
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/serialization_hooks.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/codec/json/schema.hpp"

namespace velmo::data {

namespace detail {
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

template <typename TKey, typename TValue>
class SimpleEngineSerializableDictionary : public ISerializationHooks {
    using Map = platform::base::OrderedMap<TKey, TValue>;

public:
    using KeyValuePair = std::pair<TKey, TValue>;

    // Walks the entries in the map's order; see the class comment for changes during a walk.
    class Enumerator {
    public:
        bool MoveNext() {
            Check();
            if (m_Next >= m_Owner->m_InternalDict.size()) {
                m_Current = nullptr;
                return false;
            }
            m_Current = &m_Owner->m_InternalDict.items()[m_Next++];
            return true;
        }
        const KeyValuePair& Current() const {
            if (!m_Current) throw std::logic_error("The enumerator is not on an entry");
            return *m_Current;
        }

        // For range-for: each step is a MoveNext.
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = KeyValuePair;
            using difference_type = std::ptrdiff_t;
            using pointer = const KeyValuePair*;
            using reference = const KeyValuePair&;

            explicit Iterator(Enumerator* e) : m_Enumerator(e) { Advance(); }
            Iterator() = default;
            reference operator*() const { return m_Enumerator->Current(); }
            pointer operator->() const { return &m_Enumerator->Current(); }
            Iterator& operator++() {
                Advance();
                return *this;
            }
            bool operator==(const Iterator& o) const { return m_Enumerator == o.m_Enumerator; }

        private:
            void Advance() {
                if (m_Enumerator && !m_Enumerator->MoveNext()) m_Enumerator = nullptr;
            }
            Enumerator* m_Enumerator = nullptr;
        };
        Iterator begin() { return Iterator(this); }
        Iterator end() { return Iterator(); }

    private:
        friend class SimpleEngineSerializableDictionary;
        explicit Enumerator(const SimpleEngineSerializableDictionary* owner)
            : m_Owner(owner), m_Version(owner->m_Version.load()) {}
        void Check() const {
            if (m_Owner->m_Version.load() != m_Version) {
                throw std::logic_error("The dictionary was changed; the enumeration cannot go on");
            }
        }

        const SimpleEngineSerializableDictionary* m_Owner;
        uint64_t m_Version;
        size_t m_Next = 0;
        const KeyValuePair* m_Current = nullptr;
    };

    // The live keys or values of the map (not a copy), in the map's order; not locked.
    template <bool Keys>
    class Collection {
    public:
        using Item = std::conditional_t<Keys, TKey, TValue>;
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Item;
            using difference_type = std::ptrdiff_t;
            using pointer = const Item*;
            using reference = const Item&;

            Iterator() = default;
            explicit Iterator(typename Map::const_iterator it) : m_It(it) {}
            reference operator*() const {
                if constexpr (Keys) {
                    return m_It->first;
                } else {
                    return m_It->second;
                }
            }
            pointer operator->() const { return &**this; }
            Iterator& operator++() {
                ++m_It;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++m_It;
                return old;
            }
            bool operator==(const Iterator& o) const { return m_It == o.m_It; }

        private:
            typename Map::const_iterator m_It{};
        };

        explicit Collection(const Map* map) : m_Map(map) {}
        int32_t Count() const { return int32_t(m_Map->size()); }
        Iterator begin() const { return Iterator(m_Map->begin()); }
        Iterator end() const { return Iterator(m_Map->end()); }

    private:
        const Map* m_Map;
    };
    using KeyCollection = Collection<true>;
    using ValueCollection = Collection<false>;

    SimpleEngineSerializableDictionary() = default;
    SimpleEngineSerializableDictionary(const SimpleEngineSerializableDictionary& other) {
        std::lock_guard<std::recursive_mutex> lock(other.m_Sync);
        m_Keys = other.m_Keys;
        m_Values = other.m_Values;
        m_InternalDict = other.m_InternalDict;
    }
    SimpleEngineSerializableDictionary& operator=(const SimpleEngineSerializableDictionary& other) {
        if (this == &other) return *this;
        std::scoped_lock lock(m_Sync, other.m_Sync);
        m_Keys = other.m_Keys;
        m_Values = other.m_Values;
        m_InternalDict = other.m_InternalDict;
        ++m_Version;
        return *this;
    }
    ~SimpleEngineSerializableDictionary() override = default;

    // Indexer get: the key's value; a missing key throws std::out_of_range.
    virtual TValue Get(const TKey& key) const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        const TValue* value = m_InternalDict.find(key);
        if (!value) throw std::out_of_range("The key is not present in the dictionary");
        return *value;
    }
    TValue operator[](const TKey& key) const { return Get(key); }
    // Indexer set: adds the entry or replaces its value.
    virtual void Set(const TKey& key, TValue value) {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        m_InternalDict.set(key, std::move(value));
        ++m_Version;
    }
    virtual KeyCollection Keys() const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        return KeyCollection(&m_InternalDict);
    }
    virtual ValueCollection Values() const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        return ValueCollection(&m_InternalDict);
    }
    virtual bool ContainsKey(const TKey& key) const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        return m_InternalDict.contains(key);
    }
    virtual void Add(const TKey& key, TValue value) {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        if (!m_InternalDict.add(key, std::move(value))) {
            throw std::invalid_argument("An entry with the same key already exists in the dictionary");
        }
        ++m_Version;
    }
    virtual bool Remove(const TKey& key) {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        if (!m_InternalDict.erase(key)) return false;
        ++m_Version;
        return true;
    }
    // The key's value, or TValue{} and false when the key is missing.
    virtual bool TryGetValue(const TKey& key, TValue& value) const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        RequireKey(key);
        const TValue* found = m_InternalDict.find(key);
        value = found ? *found : TValue{};
        return found != nullptr;
    }
    virtual int32_t Count() const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        return int32_t(m_InternalDict.size());
    }
    virtual bool IsReadOnly() const { throw NotImplemented("IsReadOnly"); }
    virtual void Add(const KeyValuePair&) { throw NotImplemented("Add(pair)"); }
    virtual void Clear() {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        m_InternalDict.clear();
        ++m_Version;
    }
    virtual bool Contains(const KeyValuePair&) const { throw NotImplemented("Contains(pair)"); }
    virtual void CopyTo(std::vector<KeyValuePair>&, int32_t) const { throw NotImplemented("CopyTo"); }
    virtual bool Remove(const KeyValuePair&) { throw NotImplemented("Remove(pair)"); }
    virtual Enumerator GetEnumerator() const {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        return Enumerator(this);
    }

    // Snapshot of the map into the two lists.
    void BeforeSerialize() override {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        m_Keys.clear();
        m_Values.clear();
        Enumerator e = GetEnumerator();
        while (e.MoveNext()) {
            m_Keys.push_back(e.Current().first);
            m_Values.push_back(e.Current().second);
        }
    }
    // Rebuilds the map from the two lists; values beyond the keys are ignored. A duplicate key or
    // a missing value throws at that pair and keeps the pairs added before it.
    void AfterDeserialize() override {
        std::lock_guard<std::recursive_mutex> lock(m_Sync);
        Clear();
        for (size_t i = 0; i < m_Keys.size(); ++i) {
            if (i >= m_Values.size()) {
                throw std::out_of_range("The values list has no entry for key index " + std::to_string(i));
            }
            Add(m_Keys[i], m_Values[i]);
        }
    }

    // The JSON record mapping stores the two lists and runs the hooks around them.
    static void describe(platform::codec::json::Schema<SimpleEngineSerializableDictionary>& s) {
        s.field("m_Keys", &SimpleEngineSerializableDictionary::m_Keys);
        s.field("m_Values", &SimpleEngineSerializableDictionary::m_Values);
    }
    void beforeEncode() { BeforeSerialize(); }
    void afterDecode() { AfterDeserialize(); }

protected:
    mutable std::recursive_mutex m_Sync;
    std::vector<TKey> m_Keys;
    std::vector<TValue> m_Values;

private:
    static std::logic_error NotImplemented(const char* operation) {
        return std::logic_error(std::string("SimpleEngineSerializableDictionary.") + operation +
                                " is not implemented");
    }
    static void RequireKey(const TKey& key) {
        if constexpr (std::is_pointer_v<TKey> || detail::IsSharedPtr<TKey>::value) {
            if (key == nullptr) throw std::invalid_argument("The key must not be null");
        } else {
            (void)key;
        }
    }

    Map m_InternalDict;
    std::atomic<uint64_t> m_Version{0};
};

}  // namespace velmo::data
