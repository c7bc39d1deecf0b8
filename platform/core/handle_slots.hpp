#pragma once
// The slots behind Ref: each handled object owns a slot whose generation moves on when the object is
// destroyed, so every handle taken before reads null. A generation never repeats within a slot, so a
// dead handle never sees a later owner. Main thread only.
#include <cstddef>
#include <cstdint>

namespace platform {

namespace detail {
// A plain growable array without a destructor: objects freed during static destruction still
// release their slots.
struct SlotArray {
    uint32_t* items = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    void push(uint32_t value);
};
}  // namespace detail

class HandleSlots {
public:
    // A free slot (never 0).
    static uint32_t acquire();
    // The owner is destroyed: handles to it read null from now on.
    static void retire(uint32_t slot);
    // The owner is freed: the slot goes back for reuse.
    static void release(uint32_t slot);
    static uint32_t generation(uint32_t slot) { return generations_.items[slot]; }
    // Slots ever handed out, slot 0 included.
    static size_t capacity() { return generations_.size; }

private:
    // Never reset with the engine: handles kept across engines must stay null.
    static inline detail::SlotArray generations_;
    static inline detail::SlotArray free_;
};

}  // namespace platform
