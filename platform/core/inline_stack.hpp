#pragma once
// A last-in, first-out list whose first N entries sit in the object itself, so a walk that seldom goes
// deep allocates nothing; a deeper one moves its entries to the heap for good.
#include <cstddef>
#include <vector>

namespace platform {

template <typename T, size_t N>
class InlineStack {
public:
    InlineStack() = default;
    InlineStack(const InlineStack&) = delete;
    InlineStack& operator=(const InlineStack&) = delete;

    void push(T v) {
        if (!spilled_) {
            if (size_ < N) {
                inline_[size_++] = v;
                return;
            }
            heap_.assign(inline_, inline_ + size_);
            spilled_ = true;
        }
        heap_.push_back(v);
        ++size_;
    }
    T pop() {
        --size_;
        if (!spilled_) return inline_[size_];
        T v = heap_.back();
        heap_.pop_back();
        return v;
    }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    // Bottom first; valid until the next push or pop.
    const T* data() const { return spilled_ ? heap_.data() : inline_; }

private:
    T inline_[N];
    std::vector<T> heap_;
    size_t size_ = 0;
    bool spilled_ = false;
};

}  // namespace platform
