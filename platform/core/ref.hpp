#pragma once
// Weak handles to scene objects and components: null once the target is destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/handle_slots.hpp"
#include "platform/core/trackable.hpp"

namespace platform {

class DestroyedObjectError : public std::logic_error {
public:
    DestroyedObjectError()
        : std::logic_error("[Platform Core] - The object behind this handle has been destroyed") {}
};

// A slot index and generation (HandleSlots) beside the pointer: get() compares the two, without
// touching the target.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target && !target->trackableDestroyed()) {
            ptr_ = target;
            slot_ = target->handleSlot();
            generation_ = HandleSlots::generation(slot_);
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Main thread only.
    T* get() const { return ptr_ && HandleSlots::generation(slot_) == generation_ ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw DestroyedObjectError();
        return p;
    }
    T& operator*() const { return *operator->(); }
    template <typename U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void reset() {
        ptr_ = nullptr;
        slot_ = 0;
        generation_ = 0;
    }

    // A dead handle equals null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
