#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/object.hpp"

namespace platform {

// An object's components as they are at one moment, in add order, so that a hook loop is not
// disturbed by components added or removed while it runs. Up to kInline of them are held without a
// heap allocation; loops over a snapshot may nest.
class ComponentSnapshot {
public:
    static constexpr size_t kInline = 16;

    explicit ComponentSnapshot(const Object& object) {
        const auto& list = object.components();
        size_ = list.size();
        if (size_ > kInline) {
            heap_.reserve(size_);
            for (const auto& c : list) heap_.push_back(c.get());
            data_ = heap_.data();
        } else {
            for (size_t i = 0; i < size_; ++i) inline_[i] = list[i].get();
            data_ = inline_.data();
        }
    }
    ComponentSnapshot(const ComponentSnapshot&) = delete;
    ComponentSnapshot& operator=(const ComponentSnapshot&) = delete;

    Component* const* begin() const { return data_; }
    Component* const* end() const { return data_ + size_; }
    size_t size() const { return size_; }

private:
    std::array<Component*, kInline> inline_;  // only the first size_ are written and read
    std::vector<Component*> heap_;
    Component** data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform
