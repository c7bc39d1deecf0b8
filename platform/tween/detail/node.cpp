#include "platform/tween/detail/node.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.hpp"

namespace platform::tween::detail {

void warn(std::string_view text) {
    log::warning(std::string("[Platform Tween] - ").append(text));
}

double Node::fullDuration() const {
    return infinite() ? std::numeric_limits<double>::infinity() : duration * loops;
}

void Node::setTarget(const Trackable* t) {
    target = t;
    if (t) {
        targetToken = t->lifeToken();
        targetRaw = targetToken.lock().get();
    } else {
        targetToken.reset();
        targetRaw = nullptr;
    }
}

Callbacks& Node::cb() {
    if (!callbacks) callbacks = std::make_unique<Callbacks>();
    return *callbacks;
}

double Node::passFactor() const {
    switch (loopType) {
        case LoopType::Restart:
            return 1.0;
        case LoopType::Yoyo:
            return double(loops % 2);
        case LoopType::Incremental:
            return double(loops);
    }
    return 1.0;
}

bool Node::fireSlot(Ctx& c, CallbackSlot slot) {
    auto fn = (*callbacks).*slot;  // the callback may replace itself
    fn();
    return !aborted(c);
}

void Node::markDead() {
    dead = true;
    playing = false;
}

void Node::release() {
    callbacks.reset();
    updates = false;
}

bool Node::moveToGeneral(Ctx& c, double target, std::int64_t incBase) {
    const double full = fullDuration();
    if (!(target > 0.0)) target = 0.0;
    if (target > full) target = full;
    if (!started) {
        startup(c);
        started = true;
        fresh = true;
        if (!fire(c, &Callbacks::onStart)) return false;
        if (!parent && !fire(c, &Callbacks::onPlay)) return false;
    }
    const bool zeroInfinite = duration <= 0.0 && infinite();
    const double cur = fullElapsed();
    std::int64_t loopsEnded = 0;
    bool reachedEnd = false;
    if (target >= cur) {
        if (complete) return true;
        if (target == cur && !fresh && !zeroInfinite) return true;
        if (duration > 0.0 && (target - cur) / duration > kMaxLoopsPerMove) {
            auto skip = std::int64_t((target - cur) / duration) - 2;
            skip -= skip % 2;  // keeps the direction of yoyo loops
            if (!infinite()) skip = std::min<std::int64_t>(skip, loops - 1 - loop);
            if (skip > 0) loop += skip;
        }
        while (true) {
            const bool last = !infinite() && loop >= loops - 1;
            const double local = target - double(loop) * duration;
            if (local < duration) {
                if (!applyAt(c, loop, local, incBase, fresh)) return false;
                fresh = false;
                pos = local;
                break;
            }
            if (!applyAt(c, loop, duration, incBase, fresh)) return false;
            fresh = false;
            pos = duration;
            ++loopsEnded;
            if (last) {
                reachedEnd = true;
                complete = true;
                if (!parent) playing = false;
                break;
            }
            ++loop;
            pos = 0.0;
            fresh = loopType != LoopType::Yoyo || zeroInfinite;
            if (!enterLoop(c, loop, incBase)) return false;
            if (zeroInfinite) break;  // one loop per step
        }
    } else {
        complete = false;
        const double loopStart = double(loop) * duration;
        if (target >= loopStart) {
            if (!applyAt(c, loop, target - loopStart, incBase, false)) return false;
            pos = target - loopStart;
        } else {
            // Back across a loop boundary: rebuild the state from the start.
            Ctx silent{c.root, c.serial, Mode::Silent};
            resetToStart(silent, incBase);
            if (aborted(c) || !moveTo(silent, target, incBase)) return false;
        }
    }
    if (!fire(c, &Callbacks::onUpdate)) return false;
    for (std::int64_t i = 0; i < loopsEnded; ++i) {
        if (!fire(c, &Callbacks::onLoopEnd)) return false;
    }
    if (reachedEnd && !fire(c, &Callbacks::onComplete)) return false;
    return true;
}

}  // namespace platform::tween::detail
