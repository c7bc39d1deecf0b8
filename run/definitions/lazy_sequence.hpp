#pragma once
// A sequence produced on demand, one element per step, walked once. Each element is made when
// the walk reaches it; walking again continues where the last walk stopped (no restart).
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace kvo::zeph {

template <typename T>
class LazySequence {
public:
    // Gives the next element, or nothing once the sequence has ended.
    using Pull = std::function<std::optional<T>()>;

    explicit LazySequence(Pull pull) : m_Pull(std::move(pull)) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        reference operator*() const { return *m_Sequence->m_Current; }
        pointer operator->() const { return &*m_Sequence->m_Current; }
        iterator& operator++() {
            m_Sequence->Advance();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return AtEnd() == other.AtEnd(); }

    private:
        friend class LazySequence;
        explicit iterator(LazySequence* sequence) : m_Sequence(sequence) {}
        bool AtEnd() const { return !m_Sequence || !m_Sequence->m_Current; }

        LazySequence* m_Sequence = nullptr;
    };

    iterator begin() {
        if (!m_Started) {
            m_Started = true;
            Advance();
        }
        return iterator(this);
    }
    iterator end() { return iterator(); }

    // The remaining elements, walked now.
    std::vector<T> ToList() {
        std::vector<T> items;
        for (const T& item : *this) items.push_back(item);
        return items;
    }

private:
    void Advance() {
        m_Current.reset();
        if (!m_Ended) {
            m_Current = m_Pull();
            if (!m_Current) m_Ended = true;
        }
    }

    Pull m_Pull;
    std::optional<T> m_Current;
    bool m_Started = false;
    bool m_Ended = false;
};

}  // namespace kvo::zeph
