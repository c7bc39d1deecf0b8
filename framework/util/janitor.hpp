#pragma once
// Null-safe disposal, the usual way to release an owned disposable in DisposeSelf.
#include <memory>
#include <type_traits>

#include "framework/core/v_abstract_disposable.hpp"

namespace velmo::util {

class Janitor {
public:
    Janitor() = delete;

    // Calls Dispose when the argument is not null, else nothing.
    static void SafeDispose(IVAbstractDisposable* disposable) {
        if (disposable) disposable->Dispose();
    }
    template <typename T>
    requires requires(T& t) { t.Dispose(); }
    static void SafeDispose(const std::shared_ptr<T>& disposable) {
        if (disposable) disposable->Dispose();
    }
    template <typename T>
    requires(requires(T& t) { t.Dispose(); } &&
             !std::is_base_of_v<IVAbstractDisposable, T>) static void SafeDispose(T* disposable) {
        if (disposable) disposable->Dispose();
    }
};

}  // namespace velmo::util
