#pragma once
// Weak handles to scene objects and components: null once the target is destroyed.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/trackable.hpp"

namespace platform {

class DestroyedObjectError : public std::logic_error {
public:
    DestroyedObjectError()
        : std::logic_error("[Platform Core] - The object behind this handle has been destroyed") {}
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            token_ = target->lifeToken();
            raw_ = token_.lock().get();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // Main thread only: while the token has not expired it is still allocated, so its flag can be read
    // without locking it.
    T* get() const { return token_.expired() || raw_->destroyed ? nullptr : ptr_; }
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
        token_.reset();
        raw_ = nullptr;
    }

    // A dead handle equals null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
    const LifeToken* raw_ = nullptr;
};

}  // namespace platform
