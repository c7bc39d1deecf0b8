#include "platform/core/handle_slots.hpp"

#include <algorithm>
#include <limits>

namespace platform {

void detail::SlotArray::push(uint32_t value) {
    if (size == capacity) {
        const size_t grown = std::max<size_t>(64, capacity * 2);
        auto* next = new uint32_t[grown];
        std::copy(items, items + size, next);
        delete[] items;
        items = next;
        capacity = grown;
    }
    items[size++] = value;
}

uint32_t HandleSlots::acquire() {
    if (generations_.size == 0) generations_.push(0);  // slot 0 stays unused
    if (free_.size > 0) return free_.items[--free_.size];
    generations_.push(0);
    return uint32_t(generations_.size - 1);
}

void HandleSlots::retire(uint32_t slot) {
    ++generations_.items[slot];
}

void HandleSlots::release(uint32_t slot) {
    // Moved on again so that the next owner starts where no handle of this one points; a slot whose
    // generations ran out is never reused.
    if (++generations_.items[slot] < std::numeric_limits<uint32_t>::max() - 1) free_.push(slot);
}

}  // namespace platform
