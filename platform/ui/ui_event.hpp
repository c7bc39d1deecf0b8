#pragma once
// Control events: persistent listeners (set by template builders) first, then run-time listeners.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.hpp"

namespace platform::ui {

template <typename... A>
class UIEvent {
public:
    using Fn = std::function<void(A...)>;
    using Token = typename Event<A...>::Token;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    void addPersistent(Fn fn) { persistent_.push_back(std::move(fn)); }
    int persistentCount() const { return int(persistent_.size()); }

    Token add(Fn fn, const Trackable* guard = nullptr) { return runtime_.add(std::move(fn), guard); }
    template <typename T>
    void add(T* obj, void (T::*m)(A...)) {
        runtime_.add(obj, m);
    }
    bool remove(Token t) { return runtime_.remove(t); }
    template <typename T>
    bool remove(T* obj, void (T::*m)(A...)) {
        return runtime_.remove(obj, m);
    }
    // Run-time listeners only.
    void removeAll() { runtime_.clear(); }
    int runtimeCount() const { return int(runtime_.count()); }

    void invoke(A... args) const {
        std::vector<Fn> persistent = persistent_;
        for (auto& fn : persistent) fn(args...);
        runtime_.raise(args...);
    }

private:
    std::vector<Fn> persistent_;
    Event<A...> runtime_;
};

}  // namespace platform::ui
