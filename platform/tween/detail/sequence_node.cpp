/*
 * Plays a timeline by moving one position, applied_, and passing the stretch it crosses to the
 * items in it. applyAt turns a loop position into an eased target and calls forward or backward,
 * which hand each touched item to visit, and showing then records the new position. Items are kept
 * sorted by start, which lets the scans stop early and group equal times. Inserting items and
 * shifting them reset behind_, the index from which forward scans may begin. Any step can be
 * aborted by the code it runs, so false travels straight back up.
 */
#include "platform/tween/detail/sequence_node.hpp"

#include <algorithm>

#include "platform/tween/detail/transform_tweeners.hpp"

namespace platform::tween::detail {

namespace {
// A started child whose target still lives (a dead target is never written again).
bool resettable(const SequenceNode::Item& item) {
    return item.node && item.node->started && !item.node->targetDead();
}

// No forward step starting at or after `a` visits the item.
bool passed(const SequenceNode::Item& item, double a) {
    return item.node ? item.end < a : item.start < a;
}
}  // namespace

// upper_bound places the item after those with the same start, so items at one time stay in
// insertion order.
void SequenceNode::insertSorted(Item item) {
    auto it = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double t, const Item& other) { return t < other.start; });
    items_.insert(it, std::move(item));
    behind_ = 0;
}

// Folds the child's delay into its start and then clears it, or it would be waited out twice. With
// at 1, a delay of 0.5 and a full duration of 2, the item spans 1.5 to 3.5, while lastInsert_
// stays 1.
void SequenceNode::insertNode(double at, std::shared_ptr<Node> child) {
    lastInsert_ = at;
    Item item;
    item.start = at + child->delay;
    item.end = item.start + child->fullDuration();
    duration = std::max(duration, item.end);
    child->delay = 0.0;
    child->elapsedDelay = 0.0;
    child->delayDone = true;
    child->killOnComplete = false;
    child->parent = this;
    child->nested = true;
    item.node = std::move(child);
    insertSorted(std::move(item));
}

void SequenceNode::insertCallback(double at, std::function<void()> fn) {
    Item item;
    item.start = at;
    item.end = at;
    item.callback = std::move(fn);
    duration = std::max(duration, at);
    insertSorted(std::move(item));
}

// Every item moves by the same amount, so the sort order holds.
void SequenceNode::prependInterval(double seconds) {
    for (auto& item : items_) {
        item.start += seconds;
        item.end += seconds;
    }
    lastInsert_ += seconds;
    duration += seconds;
    behind_ = 0;
}

void SequenceNode::makeRelative() {
    relative = true;
    for (auto& item : items_) {
        if (item.node) item.node->makeRelative();
    }
}

// insertNode does not look at the relative flag, so children added after makeRelative receive it
// here.
void SequenceNode::startup(Ctx&) {
    if (relative) makeRelative();
}

// Incremental loops the children must add to their values: the inherited count scaled by
// passFactor and cut to a whole number, plus this sequence's own loop index when it is
// incremental.
std::int64_t SequenceNode::childBase(std::int64_t k, std::int64_t incBase) const {
    std::int64_t base = incBase == 0 ? 0 : std::int64_t(double(incBase) * passFactor());
    if (loopType == LoopType::Incremental) base += k;
    return base;
}

bool SequenceNode::applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool inclusive) {
    double target = 0.0;
    if (duration > 0.0) {
        float t = float(position / duration);
        // Odd yoyo loops run the timeline in reverse. With duration 4, loop 1, position 1 and a
        // linear ease, t goes from 0.25 to 0.75 and the target is 3.
        if (loopType == LoopType::Yoyo && (k & 1)) t = 1.0f - t;
        target = duration * double(easeAt(t));
    }
    const std::int64_t childInc = childBase(k, incBase);
    const double from = applied_;
    bool ok = true;
    // A step that stays in place still visits the items there when inclusive, which lets a
    // sequence of zero duration run its callbacks at 0.
    if (target > from || (target == from && inclusive)) {
        ok = forward(c, from, target, inclusive, childInc);
    } else if (target < from) {
        ok = backward(c, from, target, childInc);
    }
    // An aborted step leaves applied_ at the old position.
    if (ok) showing(target);
    return ok;
}

void SequenceNode::showing(double position) {
    // The index only grows while moving forward, so a move back starts it over. It stops at the
    // first item not yet passed: with items 0 to 10 and 1 to 2 at position 5 it stays at 0,
    // because the sort is by start, not end.
    if (position < applied_) behind_ = 0;
    applied_ = position;
    if (!fastPaths) return;
    while (behind_ < items_.size() && passed(items_[behind_], position)) ++behind_;
}

bool SequenceNode::enterLoop(Ctx& c, std::int64_t k, std::int64_t incBase) {
    // A yoyo loop continues from where the last one ended, so nothing is rewound.
    if (loopType == LoopType::Yoyo) return true;
    // Restart and incremental loops rewind every child before the new loop runs.
    Ctx silent{c.root, c.serial, Mode::Silent};
    const std::int64_t childInc = childBase(k, incBase);
    // Runs from last to first, so where children share a target the earliest one writes last and
    // its start value stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (resettable(*it)) it->node->resetToStart(silent, childInc);
    }
    showing(0.0);
    return !aborted(c);
}

bool SequenceNode::visit(Ctx& c, Item& item, double b, std::int64_t childInc) {
    if (item.node) {
        Node& child = *item.node;
        if (child.targetDead()) return true;  // safe mode: a child without its target is skipped
        // The clamp gives a child its exact end or start when the step jumps past it: for an item
        // from 1 to 3, b = 5 gives 2 and b = 0.5 gives 0.
        const double local = std::clamp(b - item.start, 0.0, item.end - item.start);
        // The common step of a quiet axis child, without the call (moveNode tries it first too). It
        // runs no code that could stop the step.
        if (child.kernel == Kernel::TransformAxis &&
            static_cast<TransformTweener<float>&>(child).quietMove(local, childInc)) {
            return true;
        }
        return moveNode(child, c, local, childInc);
    }
    if (c.mode != Mode::Update) return true;
    item.callback();
    // The callback may have stopped the sequence, so this is checked before the next item is
    // touched.
    return !aborted(c);
}

bool SequenceNode::forward(Ctx& c, double a, double b, bool inclusive, std::int64_t childInc) {
    // The items hold still once the sequence runs (they change before its start and on release).
    Item* const items = items_.data();
    const std::size_t count = items_.size();
    for (std::size_t i = fastPaths ? behind_ : 0; i < count; ++i) {
        Item& item = items[i];
        if (item.start > b) break;
        if (item.node) {
            if (item.end < a || (item.end == a && !inclusive)) continue;
        } else if (!(item.start > a || (inclusive && item.start == a))) {
            continue;
        }
        if (!visit(c, item, b, childInc)) return false;
    }
    return true;
}

bool SequenceNode::backward(Ctx& c, double a, double b, std::int64_t childInc) {
    // Later items first; items at one time keep their insertion order.
    std::size_t hi = items_.size();
    // Walks groups of equal start from the back. Starts 0, 1, 1, 2 are visited as indexes 3, 1, 2,
    // 0.
    while (hi > 0) {
        std::size_t lo = hi - 1;
        while (lo > 0 && items_[lo - 1].start == items_[hi - 1].start) --lo;
        for (std::size_t i = lo; i < hi; ++i) {
            Item& item = items_[i];
            if (item.start > a) continue;
            if (item.node) {
                // A child that never started has nothing to undo, and one that ends before b still
                // shows its end there.
                if (!item.node->started || item.end < b) continue;
            } else if (!(item.start < a && item.start >= b)) {
                continue;
            }
            if (!visit(c, item, b, childInc)) return false;
        }
        hi = lo;
    }
    return true;
}

void SequenceNode::resetToStart(Ctx& c, std::int64_t incBase) {
    if (started) {
        const std::int64_t childInc = childBase(0, incBase);
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (resettable(*it)) it->node->resetToStart(c, childInc);
        }
    }
    showing(0.0);
    loop = 0;
    pos = 0.0;
    complete = false;
    fresh = true;
}

void SequenceNode::markDead() {
    Node::markDead();
    for (auto& item : items_) {
        if (item.node) item.node->markDead();
    }
}

void SequenceNode::release() {
    Node::release();
    for (auto& item : items_) {
        if (item.node) item.node->release();
    }
    // Drops this sequence's references to the children and the state its callbacks captured.
    items_.clear();
    behind_ = 0;
}

}  // namespace platform::tween::detail
