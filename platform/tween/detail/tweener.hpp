#pragma once
// A tween of one value from a start to an end.
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/detail/node.hpp"

namespace platform::tween::detail {

template <typename T>
class Tweener : public Node {
public:
    Tweener() : Node(false) {}

    T start{};  // start and change lie next to the node's hot fields
    T change{};
    T param{};  // the end (or the start of a `from` tween), relative to the start when relative
    T end{};
    bool isFrom = false;

    void resetToStart(Ctx&, std::int64_t incBase) override {
        loop = 0;
        pos = 0.0;
        complete = false;
        fresh = true;
        if (started) write(valueAt(0, 0.0, incBase));
    }

protected:
    virtual T read() = 0;
    virtual void write(const T& value) = 0;

    void startup(Ctx&) override {
        const T current = read();
        if (isFrom) {
            start = relative ? current + param : param;
            end = current;
        } else {
            start = current;
            end = relative ? current + param : param;
        }
        change = end - start;
    }

    bool applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool) override {
        write(valueAt(k, position, incBase));
        return !aborted(c);
    }

    T valueAt(std::int64_t k, double position, std::int64_t incBase) const {
        float t = duration > 0.0 ? float(position / duration) : 1.0f;
        // Picked by a mask, not a jump: yoyo tweens side by side run their loops out of step.
        const std::uint32_t flip = 0u - std::uint32_t(loopType == LoopType::Yoyo && (k & 1));
        t = std::bit_cast<float>((std::bit_cast<std::uint32_t>(t) & ~flip) |
                                 (std::bit_cast<std::uint32_t>(1.0f - t) & flip));
        double steps = easeAt(t);
        if (loopType == LoopType::Incremental) steps += double(k);
        if (incBase != 0) steps += double(incBase) * passFactor();
        return start + change * float(steps);
    }
};

// A tween through a getter and a setter.
template <typename T>
class FunctionTweener final : public Tweener<T> {
public:
    FunctionTweener(std::function<T()> getter, std::function<void(T)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}

    void release() override {
        Node::release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

protected:
    T read() override { return getter_ ? getter_() : T{}; }
    void write(const T& value) override {
        if (setter_) setter_(value);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

}  // namespace platform::tween::detail
