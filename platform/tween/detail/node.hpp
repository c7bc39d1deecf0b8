#pragma once
// The state shared by tweens and sequences, and the movement along their timeline.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/trackable.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/tween/detail/inline_eases.hpp"
#include "platform/tween/tween_settings.hpp"

namespace platform::tween {
class TweenSystem;
}

namespace platform::tween::detail {

class Node;

// Update runs every callback; Complete skips the callbacks placed inside sequences; Silent
// (seek, rewind, loop restarts) runs none.
enum class Mode : std::uint8_t { Update, Complete, Silent };

// One operation on a root tween. A callback that moves or kills the root interrupts it.
struct Ctx {
    Node* root;
    std::uint32_t serial;
    Mode mode;
};

// How a node's common steps run without dispatch (set by its class).
enum class Kernel : std::uint8_t {
    None,
    TransformAxis,  // TransformTweener<float>
    Sequence,       // SequenceNode
};

struct Callbacks {
    std::function<void()> onStart, onPlay, onUpdate, onLoopEnd, onComplete, onKilled;
};
using CallbackSlot = std::function<void()> Callbacks::*;

void warn(std::string_view text);

inline bool aborted(const Ctx& c);

class Node {
public:
    explicit Node(bool isSequence) : isSequence(isSequence) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Read by operations and rare steps only: the node's first two cache lines, so that a common
    // step reads the next two, which end in the subclass's own values.
    std::string id;
    TweenSystem* system = nullptr;
    double delay = 0.0;
    double elapsedDelay = 0.0;
    std::uint32_t serial = 0;
    bool killOnComplete = true;
    bool relative = false;
    const bool isSequence;
    Node* parent = nullptr;  // the owning sequence
    const Trackable* target = nullptr;
    std::shared_ptr<const AnimationCurve> curve;  // set: hasCurve

    // Settings and state that a common step reads, from here to the end of the subclass's values;
    // the pass's filter (dead, nested, updateType) first.
    alignas(64) Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool unscaled = false;
    // From dead to fastPaths: the flags the pass tests, read as one word (stateWord).
    bool dead = false;
    bool nested = false;  // has a parent
    bool playing = true;
    bool complete = false;
    bool started = false;  // start values read, onStart run
    bool begun = false;    // had its first update (its delay started)
    bool delayDone = false;
    bool fastPaths = true;  // off: every step takes the general path (for checks)
    bool fresh = true;      // the next forward step includes its start point
    bool hasCurve = false;
    bool updates = false;  // callbacks->onUpdate is set (read without the callbacks' lines)
    Kernel kernel = Kernel::None;
    double duration = 0.0;  // one loop (setting)
    double pos = 0.0;       // position inside the current loop
    std::int64_t loop = 0;  // current loop
    double timeScale = 1.0;
    LifeToken* targetRaw = nullptr;  // set with target; valid while targetToken has not expired
    std::weak_ptr<LifeToken> targetToken;
    std::unique_ptr<Callbacks> callbacks;
    int loops = 1;  // kInfiniteLoops for ever
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;

    // The flags from dead to fastPaths, one byte each from the lowest: they lie in order, read in one
    // load from the node's bytes.
    std::uint64_t stateWord() const {
        static_assert(std::endian::native == std::endian::little);
        const auto* bytes = reinterpret_cast<const unsigned char*>(this);
        std::uint64_t word;
        std::memcpy(&word, bytes + (reinterpret_cast<const unsigned char*>(&dead) - bytes), sizeof word);
        return word;
    }
    // dead or nested: not a live root.
    static constexpr std::uint64_t kNotLiveRoot = 0xffff;
    // A live root playing past its delay, started and short of complete, with the fast paths on.
    static constexpr std::uint64_t kSteadyState = 0x0101010100010000;

    bool infinite() const { return loops < 0; }
    double fullDuration() const;
    double fullElapsed() const { return loop * duration + pos; }
    bool targetDead() const { return targetRaw && (targetToken.expired() || targetRaw->destroyed); }
    void setTarget(const Trackable* t);
    Callbacks& cb();

    float easeAt(float t) const {
        if (hasCurve) return curve->evaluate(t);
        // Sequences run Linear by default, bobs InOutSine, most tweens OutQuad (the default) or
        // InQuad: kept out of the ease switch, whose jump then predicts.
        if (ease == Ease::Linear) return clampEaseTime(t);
        if (ease == Ease::InOutSine) return inOutSine(clampEaseTime(t));
        if (ease == Ease::OutQuad) return outQuad(clampEaseTime(t));
        if (ease == Ease::InQuad) return inQuad(clampEaseTime(t));
        return evaluate(ease, t, overshoot, period);
    }
    // Net change over one full pass, counted in passes of a child (or in changes of a tween).
    double passFactor() const;

    // Moves to `target` (full time, clamped); false when interrupted.
    bool moveTo(Ctx& c, double target, std::int64_t incBase) {
        return moveWith(c, target, incBase,
                        [this, &c, incBase](std::int64_t k, double position, bool inclusive) {
                            return applyAt(c, k, position, incBase, inclusive);
                        });
    }
    // moveTo with `show(k, position, inclusive)` in place of applyAt for the common step: a class
    // whose applyAt needs no dispatch passes its own.
    template <typename Show>
    bool moveWith(Ctx& c, double target, std::int64_t incBase, Show&& show) {
        double local;
        if (commonStep(target, local)) return showStep(c, local, show);
        return moveToGeneral(c, target, incBase);
    }
    // The rest of a common step that reaches `local` in the current loop.
    template <typename Show>
    bool showStep(Ctx& c, double local, Show&& show) {
        if (!show(loop, local, fresh)) return false;
        fresh = false;
        pos = local;
        // fire(c, &Callbacks::onUpdate), with the slot's test on the node.
        if (c.mode == Mode::Silent || !callbacks) return !aborted(c);
        if (!updates) return true;
        return fireSlot(c, &Callbacks::onUpdate);
    }
    // The common step: forward inside the current loop of a started, incomplete node. True with the
    // position it reaches inside the loop; false for every other move to `target`.
    bool commonStep(double target, double& local) const {
        if (!(fastPaths && started && !complete && duration > 0.0 && target > 0.0)) return false;
        if (!infinite()) {
            const double full = duration * loops;
            if (target > full) target = full;
        }
        const double loopStart = double(loop) * duration;
        if (!(target > loopStart + pos)) return false;  // fullElapsed()
        // Short of the loop's end it passes less than a loop (target - now <= local - pos, and pos is
        // never below zero by more than a rounding), so (target - now) / duration <= kMaxLoopsPerMove.
        local = target - loopStart;
        return local < duration;
    }
    // A live root's step of `delta` (before its time scale) when updateRoot would take it as the common
    // step: playing past its delay with its target alive, short of the end of its last loop. True
    // with the position it reaches inside the current loop; false for every other step.
    bool steadyStep(double delta, double& local) const {
        // The flags in one test; the rest joined without branches: a steady root passes all of them.
        if (stateWord() != kSteadyState || targetDead()) return false;
        const double loopStart = double(loop) * duration;
        const double now = loopStart + pos;             // fullElapsed()
        const double target = now + delta * timeScale;  // as updateRoot
        local = target - loopStart;
        // As commonStep, unclamped; it passes less than a loop (target - now <= local, as pos >= 0).
        return (duration > 0.0) & (target > now) & (local < duration) &
               (infinite() | !(target > duration * loops));
    }
    // Back to the start without callbacks.
    virtual void resetToStart(Ctx& c, std::int64_t incBase) = 0;

    // Marks this node and everything inside it dead.
    virtual void markDead();
    // Drops the functions this node holds (called when nothing of it can run any more).
    virtual void release();
    // Sequences pass their relative flag down when they start.
    virtual void makeRelative() { relative = true; }

    [[gnu::always_inline]] bool fire(Ctx& c, CallbackSlot slot) {
        if (c.mode == Mode::Silent || !callbacks) return !aborted(c);
        if (!((*callbacks).*slot)) return true;
        return fireSlot(c, slot);
    }

protected:
    // Reads start values (may throw).
    virtual void startup(Ctx& c) = 0;
    // Shows the state at `position` of loop `k`. `inclusive` includes the step's start point.
    virtual bool applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool inclusive) = 0;
    // Entering loop k (k ≥ 1) going forward.
    virtual bool enterLoop(Ctx&, std::int64_t, std::int64_t) { return true; }

    // A step that passes more loops than this skips the extra ones without showing them.
    static constexpr double kMaxLoopsPerMove = 10000.0;

private:
    bool moveToGeneral(Ctx& c, double target, std::int64_t incBase);
    // Runs the slot's function, which is set.
    bool fireSlot(Ctx& c, CallbackSlot slot);
};

inline bool aborted(const Ctx& c) {
    return c.root->dead || c.root->serial != c.serial;
}

}  // namespace platform::tween::detail
