#include "platform/tween/tween_system.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/tween/detail/node.hpp"
#include "platform/tween/detail/ops.hpp"

namespace platform::tween {

namespace {
constexpr std::size_t kPrefetchAhead = 2;
// A node's hot fields, to the end of an axis tween's own values: two cache lines.
constexpr std::size_t kHotBytes = 128;
}  // namespace

TweenSystem::~TweenSystem() {
    for (auto& node : roots_) {
        node->markDead();
        node->release();
        node->system = nullptr;
    }
}

void TweenSystem::adopt(std::shared_ptr<detail::Node> node) {
    node->system = this;
    node->fastPaths = fastPaths_;
    if (!node->isSequence) {
        node->ease = defaults_.ease;
        node->overshoot = defaults_.overshoot;
        node->period = defaults_.period;
    }
    node->killOnComplete = defaults_.killOnComplete;
    noteUpdateType(node->updateType);
    roots_.push_back(std::move(node));
}

void TweenSystem::onPhase(Phase phase) {
    const TimeState& time = Engine::current().timeState();
    switch (phase) {
        case Phase::Tweens:
            runPass(UpdateType::Normal, time.delta, time.unscaledDelta);
            break;
        case Phase::LateTweens:
            runPass(UpdateType::Late, time.delta, time.unscaledDelta);
            break;
        case Phase::FixedTweens: {
            // Unscaled fixed tweens advance by the real time between two fixed steps.
            const double step = Time::kFixedStep;
            runPass(UpdateType::Fixed, step, time.scale > 0.0 ? step / time.scale : step);
            break;
        }
        default:
            break;
    }
}

void TweenSystem::runPass(UpdateType type, double scaledDelta, double unscaledDelta) {
    // Tweens created during the pass wait for the next one.
    if (typesUsed_ & typeBit(type)) {
        const std::size_t count = roots_.size();
        const double deltas[2] = {scaledDelta, unscaledDelta};
        for (std::size_t i = 0; i < count; ++i) {
            // The nodes lie apart on the heap: the next ones are fetched while this one runs (the
            // last ones fetch the last node again, without a branch that fails at the end).
            const char* ahead =
                reinterpret_cast<const char*>(&roots_[std::min(i + kPrefetchAhead, count - 1)]->ease);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + kHotBytes - 1);
            detail::Node* node = roots_[i].get();
            // One branch for the filter, none for the delta: the pass mixes every kind of root.
            if ((node->stateWord() & detail::Node::kNotLiveRoot) | (node->updateType != type)) continue;
            const double delta = deltas[node->unscaled];
            if (!detail::steadyRoot(*node, delta)) detail::updateRoot(*node, delta);
        }
    }
    if (dirty_) compact();
}

void TweenSystem::compact() {
    // The types left decide again which passes run (a pass of a type no root has is skipped).
    unsigned used = 0;
    std::erase_if(roots_, [&used](const std::shared_ptr<detail::Node>& node) {
        if (node->dead) {
            node->release();
            return true;
        }
        if (node->parent) return true;
        used |= typeBit(node->updateType);
        return false;
    });
    typesUsed_ = used;
    dirty_ = false;
}

template <typename Pred>
int TweenSystem::killWhere(Pred pred, bool complete) {
    int killed = 0;
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::Node* node = roots_[i].get();
        if (node->dead || node->parent || !pred(*node)) continue;
        detail::killRoot(*node, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::killAll(bool complete) {
    return killWhere([](const detail::Node&) { return true; }, complete);
}

int TweenSystem::killTarget(const Trackable* target, bool complete) {
    if (!target) return 0;
    return killWhere(
        [target](const detail::Node& n) { return n.target == target && !n.targetToken.expired(); }, complete);
}

int TweenSystem::killId(std::string_view id, bool complete) {
    return killWhere([id](const detail::Node& n) { return n.id == id; }, complete);
}

void TweenSystem::clear() {
    for (auto& node : roots_) {
        if (!node->parent) detail::killSilently(*node);
    }
    defaults_ = Defaults{};
    dirty_ = true;
}

int TweenSystem::playingCount() const {
    int playing = 0;
    for (const auto& node : roots_) {
        if (!node->dead && !node->parent && node->playing && !node->complete) ++playing;
    }
    return playing;
}

TweenSystem& system() {
    return Engine::current().system<TweenSystem>();
}

int killAll(bool complete) {
    return system().killAll(complete);
}
int killTarget(const Trackable* target, bool complete) {
    return system().killTarget(target, complete);
}
int killId(std::string_view id, bool complete) {
    return system().killId(id, complete);
}
void clear() {
    system().clear();
}
int playingCount() {
    return system().playingCount();
}
Defaults& defaults() {
    return system().defaults();
}

}  // namespace platform::tween
