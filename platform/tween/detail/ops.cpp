#include "platform/tween/detail/ops.hpp"

#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/tween/detail/sequence_node.hpp"
#include "platform/tween/detail/transform_tweeners.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform::tween::detail {

namespace {

template <typename F>
void guarded(Node& root, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        failed(root, e.what());
    } catch (...) {
        failed(root, nullptr);
    }
}

}  // namespace

void failed(Node& root, const char* what) {
    log::error(what ? std::string("[Tween] - ") + what : std::string("[Tween] - unknown exception"));
    killSilently(root);
}

void killSilently(Node& n) {
    if (n.dead) return;
    n.markDead();
    if (n.system) n.system->markDirty();
}

namespace {

// Marks the root dead and runs onKilled.
void killNow(Node& n) {
    if (n.dead) return;
    n.markDead();
    if (n.system) n.system->markDirty();
    Ctx c{&n, n.serial, Mode::Update};
    guarded(n, [&] { n.fire(c, &Callbacks::onKilled); });
}

// A nested tween is driven by its sequence only.
// Safe mode also holds between updates: a tween whose target died is never written again.
bool controllable(Node& n) {
    if (n.dead) return false;
    if (n.parent) {
        warn("A tween inside a sequence is controlled through its sequence; call ignored");
        return false;
    }
    if (n.targetDead()) {
        killSilently(n);
        return false;
    }
    return true;
}

}  // namespace

void updateRoot(Node& n, double delta) {
    if (n.targetDead()) {
        killSilently(n);
        return;
    }
    if (!n.playing || n.complete) return;
    double step = delta * n.timeScale;
    n.begun = true;
    if (!n.delayDone) {
        n.elapsedDelay += step;
        if (n.elapsedDelay < n.delay) return;
        step = n.elapsedDelay - n.delay;
        n.elapsedDelay = n.delay;
        n.delayDone = true;
    }
    if (n.kernel == Kernel::TransformAxis) {
        // Nothing can interrupt or complete a quiet step.
        bool done = false;
        guarded(n, [&] {
            auto& axis = static_cast<TransformTweener<float>&>(n);
            const double target = n.fullElapsed() + step;
            done = axis.quietMove(target, 0) || axis.quietTurn(target, 0);
        });
        if (done || n.dead) return;
    }
    Ctx c{&n, n.serial, Mode::Update};
    guarded(n, [&] {
        if (moveNode(n, c, n.fullElapsed() + step, 0) && n.complete && n.killOnComplete) killNow(n);
    });
}

void stepSequence(Node& n, double local) {
    auto& sequence = static_cast<SequenceNode&>(n);
    Ctx c{&n, n.serial, Mode::Update};
    guarded(n, [&] {
        if (sequence.step(c, local) && n.complete && n.killOnComplete) killNow(n);
    });
}

void completeRoot(Node& n) {
    if (!controllable(n) || n.complete || n.infinite()) return;
    ++n.serial;
    n.begun = true;
    n.delayDone = true;
    n.elapsedDelay = n.delay;
    Ctx c{&n, n.serial, Mode::Complete};
    guarded(n, [&] {
        if (n.moveTo(c, n.fullDuration(), 0) && n.complete && n.killOnComplete) killNow(n);
    });
}

void killRoot(Node& n, bool complete) {
    if (!controllable(n)) return;
    if (complete) completeRoot(n);
    killNow(n);
}

void rewindRoot(Node& n, bool playAfter) {
    if (!controllable(n)) return;
    ++n.serial;
    if (n.started) {
        Ctx c{&n, n.serial, Mode::Silent};
        guarded(n, [&] { n.resetToStart(c, 0); });
        if (n.dead) return;
    }
    n.loop = 0;
    n.pos = 0.0;
    n.complete = false;
    n.fresh = true;
    n.begun = false;
    n.elapsedDelay = 0.0;
    n.delayDone = false;
    n.playing = playAfter;
}

void seekRoot(Node& n, double seconds) {
    if (!controllable(n)) return;
    ++n.serial;
    n.begun = true;
    n.delayDone = true;
    n.elapsedDelay = n.delay;
    Ctx c{&n, n.serial, Mode::Silent};
    guarded(n, [&] { n.moveTo(c, seconds, 0); });
}

void playRoot(Node& n) {
    if (!controllable(n) || n.complete || n.playing) return;
    n.playing = true;
    if (!n.started) return;
    Ctx c{&n, n.serial, Mode::Update};
    guarded(n, [&] { n.fire(c, &Callbacks::onPlay); });
}

void pauseRoot(Node& n) {
    if (!controllable(n)) return;
    n.playing = false;
}

}  // namespace platform::tween::detail
