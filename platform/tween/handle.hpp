#pragma once
// Handles to tweens and sequences. The engine's tween system owns the tweens; a handle stays safe
// to use after its tween has died: operations on a dead (or empty) handle do nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/trackable.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/tween/tween_settings.hpp"

namespace platform::tween {

namespace detail {
class Node;
}

class Sequence;
using Callback = std::function<void()>;

// What every handle can read and do.
class Handle {
public:
    Handle() = default;

    // Alive: not killed (a completed tween kept with killOnComplete(false) stays active).
    bool isActive() const;
    // Active, not paused and not complete (also true while the start delay runs).
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds since the start (after the delay), over all loops or inside the current one.
    float elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for infinite loops).
    float duration(bool includeLoops = true) const;
    float timeScale() const;
    const std::string& id() const;
    // Kills the tween; with `complete` it first jumps to the end (see complete()). onKilled runs.
    void kill(bool complete = false);

    friend bool operator==(const Handle&, const Handle&) = default;

protected:
    explicit Handle(std::shared_ptr<detail::Node> node) : node_(std::move(node)) {}

    // Out-of-line bodies of the chainable calls.
    void setEase(Ease ease, float overshoot, float period);
    void setCurve(const AnimationCurve& curve);
    void setDelay(float seconds);
    void setLoops(int count, LoopType type);
    void setRelative(bool on);
    void setUpdate(UpdateType type, bool unscaled);
    void setTarget(const Trackable* target);
    void setId(std::string id);
    void setKillOnComplete(bool on);
    void setTimeScale(float scale);
    void setCallback(int slot, Callback fn);
    void doPlay();
    void doPause();
    void doRestart();
    void doRewind();
    void doSeek(float seconds);
    void doComplete();

    std::shared_ptr<detail::Node> node_;

    friend class Sequence;
};

// The chainable settings and controls; each returns the handle.
template <typename Self>
class Chain : public Handle {
public:
    using Handle::Handle;
    using Handle::id;
    using Handle::timeScale;

    // Ease of each loop (tweens default to OutQuad, sequences run linearly). For a sequence the
    // ease remaps its whole timeline. See ease.hpp for what overshoot and period mean.
    Self& ease(Ease e, float overshoot = kDefaultOvershoot, float period = 0.0f) {
        setEase(e, overshoot, period);
        return self();
    }
    // A curve over 0..1 used as the ease.
    Self& ease(const AnimationCurve& curve) {
        setCurve(curve);
        return self();
    }
    // Seconds before the tween starts; inside a sequence it shifts the tween's place instead.
    Self& delay(float seconds) {
        setDelay(seconds);
        return self();
    }
    // count −1 (kInfiniteLoops) loops for ever; 0 counts as 1.
    Self& loops(int count, LoopType type = LoopType::Restart) {
        setLoops(count, type);
        return self();
    }
    // The end becomes start + value (read at the start). On a sequence, every tween inside it.
    Self& relative(bool on = true) {
        setRelative(on);
        return self();
    }
    Self& update(UpdateType type, bool unscaled = false) {
        setUpdate(type, unscaled);
        return self();
    }
    // The tween dies silently once its target is destroyed (and killTarget finds it).
    Self& target(const Trackable* target) {
        setTarget(target);
        return self();
    }
    Self& id(std::string value) {
        setId(std::move(value));
        return self();
    }
    Self& killOnComplete(bool on = true) {
        setKillOnComplete(on);
        return self();
    }
    // Multiplies the time the tween advances by (negative counts as 0).
    Self& timeScale(float scale) {
        setTimeScale(scale);
        return self();
    }

    // When the tween first starts (after its delay), before its first step.
    Self& onStart(Callback fn) { return callback(0, std::move(fn)); }
    // When it starts, and each time it is played again after a pause.
    Self& onPlay(Callback fn) { return callback(1, std::move(fn)); }
    // After every step.
    Self& onUpdate(Callback fn) { return callback(2, std::move(fn)); }
    // Each time a loop ends (also the last one).
    Self& onLoopEnd(Callback fn) { return callback(3, std::move(fn)); }
    Self& onComplete(Callback fn) { return callback(4, std::move(fn)); }
    // When the tween is killed (also automatically after completing); not when its target died.
    Self& onKilled(Callback fn) { return callback(5, std::move(fn)); }

    Self& play() {
        doPlay();
        return self();
    }
    Self& pause() {
        doPause();
        return self();
    }
    // Back to the start (delay included) and playing.
    Self& restart() {
        doRestart();
        return self();
    }
    // Back to the start (delay included) and paused.
    Self& rewind() {
        doRewind();
        return self();
    }
    // Shows the state at `seconds` (over all loops) without running callbacks; play state kept.
    Self& seek(float seconds) {
        doSeek(seconds);
        return self();
    }
    // Jumps to the end, running onUpdate, onLoopEnd and onComplete (not the callbacks placed
    // inside a sequence); ignored for infinite loops. Killed afterwards when killOnComplete.
    Self& complete() {
        doComplete();
        return self();
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& callback(int slot, Callback fn) {
        setCallback(slot, std::move(fn));
        return self();
    }
};

}  // namespace platform::tween
