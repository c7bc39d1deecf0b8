#pragma once
// A timeline of tweens, nested sequences and callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/detail/node.hpp"

namespace platform::tween::detail {

class SequenceNode final : public Node {
public:
    struct Item {
        double start = 0.0;
        double end = 0.0;
        std::shared_ptr<Node> node;      // a tween or sequence, or
        std::function<void()> callback;  // a callback at `start`
    };

    SequenceNode() : Node(true) {
        ease = Ease::Linear;
        kernel = Kernel::Sequence;
    }

    // Building (before the sequence starts). `at` is the position without the child's delay.
    void insertNode(double at, std::shared_ptr<Node> child);
    void insertCallback(double at, std::function<void()> fn);
    void appendInterval(double seconds) { duration += seconds; }
    void prependInterval(double seconds);
    double lastInsert() const { return lastInsert_; }

    // A root's common step to `local` in its current loop, without dispatch.
    bool step(Ctx& c, double local) {
        return showStep(c, local, [this, &c](std::int64_t k, double position, bool inclusive) {
            return applyAt(c, k, position, 0, inclusive);
        });
    }

    void resetToStart(Ctx& c, std::int64_t incBase) override;
    void markDead() override;
    void release() override;
    void makeRelative() override;

protected:
    void startup(Ctx& c) override;
    bool applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool inclusive) override;
    bool enterLoop(Ctx& c, std::int64_t k, std::int64_t incBase) override;

private:
    void insertSorted(Item item);
    std::int64_t childBase(std::int64_t k, std::int64_t incBase) const;
    // Inlined into applyAt, its only caller, which runs every step.
    [[gnu::always_inline]] inline bool forward(Ctx& c, double a, double b, bool inclusive,
                                               std::int64_t childInc);
    bool backward(Ctx& c, double a, double b, std::int64_t childInc);
    bool visit(Ctx& c, Item& item, double b, std::int64_t childInc);
    void showing(double position);

    double applied_ = 0.0;  // timeline position the children show
    // Items before this index are behind applied_ (no forward step from there visits them).
    std::size_t behind_ = 0;
    std::vector<Item> items_;  // by start, then insertion
    double lastInsert_ = 0.0;
};

}  // namespace platform::tween::detail
