#pragma once
// Handler lists that receive a sender and an arguments object, and their dispatch helpers.
#include "platform/core/event.hpp"

namespace velmo {

class EventArgs {
public:
    virtual ~EventArgs() = default;
    static const EventArgs& Empty() {
        static const EventArgs empty;
        return empty;
    }
};

// The sender is whatever object raised the event.
using EventHandler = platform::Event<void*, const EventArgs&>;
template <typename T>
using TypedEventHandler = platform::Event<void*, const T&>;

class EventHandlerExtensions {
public:
    static void Dispatch(const EventHandler& handler, void* sender) {
        if (handler.empty()) return;
        handler.raise(sender, EventArgs::Empty());
    }
    template <typename T>
    static void Dispatch(const TypedEventHandler<T>& handler, void* sender, const T& args) {
        if (handler.empty()) return;
        handler.raise(sender, args);
    }
};

}  // namespace velmo
