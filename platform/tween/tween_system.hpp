#pragma once
// The engine system that owns and advances every tween, and the global tween operations.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.hpp"
#include "platform/core/trackable.hpp"
#include "platform/tween/tween_settings.hpp"

namespace platform::tween {

namespace detail {
class Node;
}

// Normal tweens advance in the Tweens phase, Late ones in LateTweens and Fixed ones in each fixed
// step, in creation order. A tween created before its phase in a frame starts in that phase; one
// created during its own phase starts in the next one.
class TweenSystem final : public EngineSystem {
public:
    TweenSystem() = default;
    ~TweenSystem() override;

    void onPhase(Phase phase) override;
    PhaseSet phases() const override {
        return phaseSet(Phase::FixedTweens, Phase::Tweens, Phase::LateTweens);
    }
    // Drops every tween without callbacks and restores the defaults.
    void onApplicationRestart() override { clear(); }

    // Each returns how many live tweens (not counting tweens inside sequences) it killed.
    int killAll(bool complete = false);
    int killTarget(const Trackable* target, bool complete = false);
    int killId(std::string_view id, bool complete = false);
    // Drops every tween without callbacks and restores the defaults.
    void clear();
    // Live top-level tweens and sequences that are playing.
    int playingCount() const;
    Defaults& defaults() { return defaults_; }

    // Takes a new tween (used by the creation functions).
    void adopt(std::shared_ptr<detail::Node> node);
    // Notes that a tween died or moved into a sequence; the list is tidied after the next pass.
    void markDirty() { dirty_ = true; }
    // Off: tweens made from now on take the general path in every step (the same results, for checks).
    void setFastPaths(bool on) { fastPaths_ = on; }
    // Notes that a tween runs in the pass of `type` (a pass of a type no live tween has is skipped).
    void noteUpdateType(UpdateType type) { typesUsed_ |= typeBit(type); }

private:
    static unsigned typeBit(UpdateType type) { return 1u << unsigned(type); }
    void runPass(UpdateType type, double scaledDelta, double unscaledDelta);
    void compact();
    template <typename Pred>
    int killWhere(Pred pred, bool complete);

    std::vector<std::shared_ptr<detail::Node>> roots_;  // creation order
    Defaults defaults_;
    bool dirty_ = false;  // roots_ holds dead or nested entries
    bool fastPaths_ = true;
    unsigned typesUsed_ = 0;  // the update types roots_ may hold, one bit each (set since the last tidy)
};

// The current engine's tween system.
TweenSystem& system();

int killAll(bool complete = false);
int killTarget(const Trackable* target, bool complete = false);
int killId(std::string_view id, bool complete = false);
void clear();
int playingCount();
Defaults& defaults();

}  // namespace platform::tween
