#include "platform/core/routine.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace platform {

namespace wait {
void Awaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = spec;
    auto& t = Engine::current().timeState();
    p.targetFrame = t.frame + spec.frames;
    p.targetTime = (spec.unscaled ? t.unscaledTime : t.time) + double(spec.seconds);
}

Awaiter seconds(float s, bool unscaled) {
    Spec spec;
    spec.kind = Spec::Kind::Seconds;
    spec.seconds = s;
    spec.unscaled = unscaled;
    return Awaiter{std::move(spec)};
}

Awaiter frames(int64_t n) {
    Spec spec;
    spec.kind = Spec::Kind::Frames;
    spec.frames = std::max<int64_t>(n, 0);
    return Awaiter{std::move(spec)};
}

Awaiter until(std::function<bool()> pred) {
    Spec spec;
    spec.kind = Spec::Kind::Until;
    spec.until = std::move(pred);
    return Awaiter{std::move(spec)};
}

Awaiter routine(RoutineHandle h) {
    Spec spec;
    spec.kind = Spec::Kind::Routine;
    spec.routine = h;
    return Awaiter{std::move(spec)};
}

Awaiter endOfFrame() {
    Spec spec;
    spec.kind = Spec::Kind::EndOfFrame;
    return Awaiter{std::move(spec)};
}
}  // namespace wait

RoutineHandle startRoutine(Component& host, Routine routine) {
    return Engine::current().routines().start(host, std::move(routine));
}
void stopRoutine(RoutineHandle handle) {
    Engine::current().routines().stop(handle);
}
bool isRoutineRunning(RoutineHandle handle) {
    return Engine::current().routines().isRunning(handle);
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (host.isDestroyed() || !host.object().activeInHierarchy()) {
        h.destroy();
        log::error(
            "[Platform Core] - Routine could not be started because " + host.object().name() + " is inactive",
            &host.object());
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->id = ++nextId_;
    e->handle = h;
    e->host = &host;
    e->hostToken = host.lifeToken();
    Entry& ref = *e;
    uint64_t id = ref.id;
    entries_.push_back(std::move(e));
    resume(ref);
    // The routine may have stopped its own host before its first wait.
    if (!resuming_ && ref.finished) prune();
    return RoutineHandle{id};
}

void RoutineScheduler::resume(Entry& e) {
    if (e.finished) return;
    e.handle.promise().wait = wait::Spec{};
    // A running frame is never destroyed: pruning skips it until it suspends or ends.
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.exception) {
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& ex) {
            log::exception(std::string(ex.what()) + " (in routine)",
                           isLive(e.hostToken) ? &e.host->object() : nullptr);
        } catch (...) {
            log::exception("non-standard exception (in routine)");
        }
        e.finished = true;
    } else if (e.handle.done()) {
        e.finished = true;
    }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    for (auto& e : entries_) {
        if (e->id == handle.id) return !e->finished && isLive(e->hostToken);
    }
    return false;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id) e->finished = true;
    }
    if (!resuming_) prune();
}

void RoutineScheduler::stopHostedOn(const Object& object) {
    if (entries_.empty()) return;
    for (auto& e : entries_) {
        if (!e->finished && isLive(e->hostToken) && &e->host->object() == &object) e->finished = true;
        if (!e->finished && !isLive(e->hostToken)) e->finished = true;
    }
    if (!resuming_) prune();
}

void RoutineScheduler::stopAll() {
    for (auto& e : entries_) e->finished = true;
    if (!resuming_) prune();
}

void RoutineScheduler::prune() {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_) {
        if (e->finished && !e->running) dead.push_back(std::move(e));
    }
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
    // Destroying a frame may run destructors that start or stop routines.
    for (auto& e : dead) e->handle.destroy();
}

bool RoutineScheduler::ready(const Entry& e) const {
    auto& p = e.handle.promise();
    auto& t = Engine::current().timeState();
    switch (p.wait.kind) {
        case wait::Spec::Kind::None:
            return true;
        case wait::Spec::Kind::Frames:
            return t.frame >= p.targetFrame;
        case wait::Spec::Kind::Seconds:
            return (p.wait.unscaled ? t.unscaledTime : t.time) >= p.targetTime - 1e-9;
        case wait::Spec::Kind::Until:
            return !p.wait.until || p.wait.until();
        case wait::Spec::Kind::Routine:
            return !isRunning(p.wait.routine);
        case wait::Spec::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::resumeUpdatePass() {
    resuming_ = true;
    size_t n = entries_.size();
    int64_t frame = Engine::current().timeState().frame;
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->finished) continue;
        if (!isLive(e->hostToken) || !e->host->object().activeInHierarchy()) {
            e->finished = true;
            continue;
        }
        auto& p = e->handle.promise();
        if (p.wait.kind == wait::Spec::Kind::EndOfFrame) continue;
        // A routine that started or waited this very frame on "frames" is not due before the next frame.
        if (p.wait.kind == wait::Spec::Kind::Frames && p.targetFrame > frame) continue;
        bool due = false;
        try {
            due = ready(*e);
        } catch (const std::exception& ex) {
            log::exception(std::string(ex.what()) + " (in routine condition)", &e->host->object());
            e->finished = true;
            continue;
        }
        if (due) resume(*e);
    }
    resuming_ = false;
    prune();
}

void RoutineScheduler::resumeEndOfFramePass() {
    resuming_ = true;
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->finished || e->handle.promise().wait.kind != wait::Spec::Kind::EndOfFrame) continue;
        if (!isLive(e->hostToken) || !e->host->object().activeInHierarchy()) {
            e->finished = true;
            continue;
        }
        resume(*e);
    }
    resuming_ = false;
    prune();
}

}  // namespace platform
