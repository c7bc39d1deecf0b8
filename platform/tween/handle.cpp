#include "platform/tween/handle.hpp"

#include <cmath>
#include <string>

#include "platform/tween/detail/node.hpp"
#include "platform/tween/detail/ops.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform::tween {

using detail::Node;
using detail::warn;

namespace {

// A live node to change, or null.
Node* live(const std::shared_ptr<Node>& node) {
    return node && !node->dead ? node.get() : nullptr;
}

// Timing settings are fixed once a tween has begun or sits in a sequence.
bool timingOpen(const Node& n, const char* what) {
    if (n.parent) {
        warn(std::string(what) + " ignored: the tween is inside a sequence");
        return false;
    }
    if (n.begun) {
        warn(std::string(what) + " ignored: the tween has already started");
        return false;
    }
    return true;
}

}  // namespace

bool Handle::isActive() const {
    return live(node_) != nullptr;
}

bool Handle::isPlaying() const {
    const Node* n = live(node_);
    return n && n->playing && !n->complete;
}

bool Handle::isComplete() const {
    return node_ && node_->complete;
}

float Handle::elapsed(bool includeLoops) const {
    if (!node_) return 0.0f;
    return float(includeLoops ? node_->fullElapsed() : node_->pos);
}

float Handle::duration(bool includeLoops) const {
    if (!node_) return 0.0f;
    return float(includeLoops ? node_->fullDuration() : node_->duration);
}

float Handle::timeScale() const {
    return node_ ? float(node_->timeScale) : 1.0f;
}

const std::string& Handle::id() const {
    static const std::string none;
    return node_ ? node_->id : none;
}

void Handle::kill(bool complete) {
    if (Node* n = live(node_)) detail::killRoot(*n, complete);
}

void Handle::setEase(Ease ease, float overshoot, float period) {
    Node* n = live(node_);
    if (!n) return;
    n->curve.reset();
    n->hasCurve = false;
    n->ease = ease;
    n->overshoot = overshoot;
    n->period = period;
}

void Handle::setCurve(const AnimationCurve& curve) {
    Node* n = live(node_);
    if (!n) return;
    if (curve.empty()) {
        warn("An ease curve without keys was given; using Linear");
        setEase(Ease::Linear, kDefaultOvershoot, 0.0f);
        return;
    }
    n->curve = std::make_shared<const AnimationCurve>(curve);
    n->hasCurve = true;
}

void Handle::setDelay(float seconds) {
    Node* n = live(node_);
    if (!n || !timingOpen(*n, "delay")) return;
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        warn("Invalid delay " + std::to_string(seconds) + "; using 0");
        seconds = 0.0f;
    }
    n->delay = seconds;
}

void Handle::setLoops(int count, LoopType type) {
    Node* n = live(node_);
    if (!n || !timingOpen(*n, "loops")) return;
    n->loops = count < 0 ? kInfiniteLoops : (count == 0 ? 1 : count);
    n->loopType = type;
}

void Handle::setRelative(bool on) {
    if (Node* n = live(node_)) n->relative = on;
}

void Handle::setUpdate(UpdateType type, bool unscaled) {
    Node* n = live(node_);
    if (!n) return;
    n->updateType = type;
    n->unscaled = unscaled;
    if (n->system) n->system->noteUpdateType(type);
}

void Handle::setTarget(const Trackable* target) {
    Node* n = live(node_);
    if (!n) return;
    n->setTarget(target);
    if (n->targetDead()) warn("The tween's target is already destroyed; the tween dies at its first update");
}

void Handle::setId(std::string id) {
    if (Node* n = live(node_)) n->id = std::move(id);
}

void Handle::setKillOnComplete(bool on) {
    if (Node* n = live(node_)) n->killOnComplete = on;
}

void Handle::setTimeScale(float scale) {
    Node* n = live(node_);
    if (!n) return;
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        warn("Invalid time scale " + std::to_string(scale) + "; using 0");
        scale = 0.0f;
    }
    n->timeScale = scale;
}

void Handle::setCallback(int slot, Callback fn) {
    Node* n = live(node_);
    if (!n) return;
    static constexpr detail::CallbackSlot slots[] = {
        &detail::Callbacks::onStart,   &detail::Callbacks::onPlay,     &detail::Callbacks::onUpdate,
        &detail::Callbacks::onLoopEnd, &detail::Callbacks::onComplete, &detail::Callbacks::onKilled,
    };
    n->cb().*slots[slot] = std::move(fn);
    n->updates = bool(n->callbacks->onUpdate);
}

void Handle::doPlay() {
    if (Node* n = live(node_)) detail::playRoot(*n);
}

void Handle::doPause() {
    if (Node* n = live(node_)) detail::pauseRoot(*n);
}

void Handle::doRestart() {
    if (Node* n = live(node_)) detail::rewindRoot(*n, true);
}

void Handle::doRewind() {
    if (Node* n = live(node_)) detail::rewindRoot(*n, false);
}

void Handle::doSeek(float seconds) {
    if (Node* n = live(node_)) detail::seekRoot(*n, std::isnan(seconds) ? 0.0 : double(seconds));
}

void Handle::doComplete() {
    if (Node* n = live(node_)) detail::completeRoot(*n);
}

}  // namespace platform::tween
