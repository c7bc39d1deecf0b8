#pragma once
// Raises a callback list only when it has subscribers.
#include "platform/core/event.hpp"

namespace velmo {

class ActionExtensions {
public:
    template <typename... A, typename... V>
    static void Dispatch(const platform::Event<A...>& action, V&&... args) {
        if (action.empty()) return;
        action.raise(std::forward<V>(args)...);
    }
};

}  // namespace velmo
