#pragma once
// Resumable routines (C++20 coroutines) hosted by a component.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/trackable.hpp"

namespace platform {

class Component;
class Object;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
    bool operator<(const RoutineHandle& o) const { return id < o.id; }
};

namespace wait {
struct Spec {
    enum class Kind { None, Frames, Seconds, Until, Routine, EndOfFrame };
    Kind kind = Kind::None;
    int64_t frames = 0;
    float seconds = 0;
    bool unscaled = false;
    std::function<bool()> until;
    RoutineHandle routine;
};
}  // namespace wait

class Routine {
public:
    struct promise_type {
        wait::Spec wait;
        int64_t targetFrame = 0;
        double targetTime = 0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace wait {
// co_await one of these inside a Routine.
struct Awaiter {
    Spec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
Awaiter seconds(float s, bool unscaled = false);
Awaiter frames(int64_t n);
inline Awaiter nextFrame() {
    return frames(1);
}
Awaiter until(std::function<bool()> pred);
Awaiter routine(RoutineHandle h);
Awaiter endOfFrame();
}  // namespace wait

// Starts the routine on the host now (it runs to its first wait). Inactive hosts refuse with an error log.
RoutineHandle startRoutine(Component& host, Routine routine);
void stopRoutine(RoutineHandle handle);
bool isRoutineRunning(RoutineHandle handle);

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    bool isRunning(RoutineHandle handle) const;
    void stopHostedOn(const Object& object);
    void stopAll();
    // Phase 4 (after the update hooks) and phase 8.1.
    void resumeUpdatePass();
    void resumeEndOfFramePass();
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Component* host;
        std::weak_ptr<LifeToken> hostToken;
        bool finished = false;
        bool running = false;
    };
    bool ready(const Entry& e) const;
    void resume(Entry& e);
    void prune();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 0;
    bool resuming_ = false;
};

}  // namespace platform
