#pragma once
// What a store needs to know about its item type: items are references (pointers or handles),
// and an item is disposed when the object behind it is disposable.
#include <type_traits>
#include <utility>

#include "framework/core/v_abstract_disposable.hpp"
#include "framework/core/v_behaviour.hpp"

namespace velmo::core::collection::detail {

// Raw pointers, std::shared_ptr, platform::Ref and other handles with get().
template <typename T>
concept ItemReference = std::is_pointer_v<T> || requires(const T& item) {
    { item.get() } -> std::convertible_to<const volatile void*>;
};

template <typename P>
void DisposeObject(P* object) {
    if (!object) return;
    using Plain = std::remove_cv_t<P>;
    if constexpr (requires(Plain * p) { p->Dispose(); }) {
        const_cast<Plain*>(object)->Dispose();
    } else if constexpr (std::is_polymorphic_v<Plain>) {
        auto* target = const_cast<Plain*>(object);
        if (auto* disposable = dynamic_cast<IVAbstractDisposable*>(target)) {
            disposable->Dispose();
        } else if (auto* behaviour = dynamic_cast<VBehaviour*>(target)) {
            behaviour->Dispose();
        }
    }
}

// Disposes the object behind the item when it is disposable; a null or dead item is skipped.
template <ItemReference T>
void DisposeItem(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        DisposeObject(item);
    } else {
        DisposeObject(item.get());
    }
}

}  // namespace velmo::core::collection::detail
