#pragma once
// Tweens that write a transform directly.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/tween/detail/tweener.hpp"

namespace platform::tween::detail {

enum class Channel : std::uint8_t { LocalPosition, LocalX, LocalY, LocalZ, Position, X, Y, Z, LocalScale };

// Position and scale, whole or one axis (T is float for one axis, Vec3 otherwise).
template <typename T>
class TransformTweener final : public Tweener<T> {
public:
    TransformTweener(Transform* transform, Channel channel);

    // applyAt without dispatch.
    [[gnu::always_inline]] bool show(Ctx& c, std::int64_t k, double position, std::int64_t incBase) {
        put(this->valueAt(k, position, incBase));
        return !aborted(c);
    }
    // The common step of a tween without callbacks, which nothing can interrupt (writing a
    // transform runs no other code). False, having changed nothing, for every other step.
    [[gnu::always_inline]] bool quietMove(double target, std::int64_t incBase) {
        double local;
        if (this->callbacks || !this->commonStep(target, local)) return false;
        put(this->valueAt(this->loop, local, incBase));
        this->fresh = false;
        this->pos = local;
        return true;
    }
    // A step without callbacks that ends the current loop, not the last, and stops inside the
    // next one: the general step's writes (the loop's end, then the new position) without
    // dispatch. False, having changed nothing, for every other step.
    [[gnu::always_inline]] bool quietTurn(double target, std::int64_t incBase) {
        const Node& n = *this;
        if (n.callbacks || !(n.fastPaths & n.started & !n.complete) || !(n.duration > 0.0) ||
            !(n.infinite() || n.loop < n.loops - 1)) {
            return false;
        }
        const double cur = n.fullElapsed();
        // Unclamped, and short of the skip of many loops.
        if (!(target > 0.0 && !(target > n.fullDuration()) && target > cur &&
              !((target - cur) / n.duration > Node::kMaxLoopsPerMove))) {
            return false;
        }
        if (!(target - double(n.loop) * n.duration >= n.duration)) return false;
        const double next = target - double(n.loop + 1) * n.duration;
        if (!(next < n.duration)) return false;
        put(this->valueAt(n.loop, n.duration, incBase));
        ++this->loop;
        put(this->valueAt(n.loop, next, incBase));
        this->fresh = false;
        this->pos = next;
        return true;
    }
    // A steady root's step (Node::steadyStep) without callbacks; false, having changed nothing,
    // for every other step.
    [[gnu::always_inline]] bool quietRootStep(double delta) {
        double local;
        if (this->callbacks || !this->steadyStep(delta, local)) return false;
        put(this->valueAt(this->loop, local, 0));
        this->fresh = false;
        this->pos = local;
        return true;
    }

protected:
    T read() override;
    void write(const T& value) override { put(value); }
    bool applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool) override {
        return show(c, k, position, incBase);
    }

private:
    void put(const T& value);

    Transform* transform_;
    Channel channel_;
    std::uint8_t axis_;  // of a single axis
    bool plain_;         // a local axis of exactly a Transform: set without dispatch
};

template <typename T>
TransformTweener<T>::TransformTweener(Transform* transform, Channel channel)
    : transform_(transform),
      channel_(channel),
      axis_(channel == Channel::LocalY || channel == Channel::Y   ? 1
            : channel == Channel::LocalZ || channel == Channel::Z ? 2
                                                                  : 0),
      plain_((channel == Channel::LocalX || channel == Channel::LocalY || channel == Channel::LocalZ) &&
             typeid(*transform) == typeid(Transform)) {
    if constexpr (std::is_same_v<T, float>) this->kernel = Kernel::TransformAxis;
}

template <>
void TransformTweener<Vec3>::put(const Vec3& value);

template <>
inline void TransformTweener<float>::put(const float& value) {
    if (plain_) {
        Vec3 p = transform_->Transform::localPosition();
        p[axis_] = value;
        transform_->Transform::setLocalPosition(p);
    } else if (channel_ == Channel::LocalX || channel_ == Channel::LocalY || channel_ == Channel::LocalZ) {
        Vec3 p = transform_->localPosition();
        p[axis_] = value;
        transform_->setLocalPosition(p);
    } else {
        Vec3 p = transform_->position();
        p[axis_] = value;
        transform_->setPosition(p);
    }
}

// Rotation by Euler angles in one of the rotate modes.
class RotationTweener final : public Tweener<Vec3> {
public:
    RotationTweener(Transform* transform, RotateMode mode, bool world)
        : transform_(transform), mode_(mode), world_(world) {}

protected:
    void startup(Ctx& c) override;
    Vec3 read() override;
    void write(const Vec3& euler) override;

private:
    Transform* transform_;
    RotateMode mode_;
    bool world_;
    Quat base_ = identityQuat();
};

enum class PathKind : std::uint8_t { Punch, Shake };
enum class PathChannel : std::uint8_t { LocalPosition, LocalScale, LocalRotation };

// Punches and shakes: an offset that runs through generated points and ends at zero.
class PathTweener final : public Node {
public:
    struct Shape {
        PathKind kind = PathKind::Punch;
        Vec3 amount{0.0f};  // the punch, or the shake strength per axis
        int vibrato = 10;   // points per second
        float elasticity = 1.0f;
        float randomness = 90.0f;
        bool fadeOut = true;
    };

    PathTweener(Transform* transform, PathChannel channel, const Shape& shape)
        : Node(false), transform_(transform), channel_(channel), shape_(shape) {}

    void resetToStart(Ctx& c, std::int64_t incBase) override;
    const std::vector<Vec3>& points() const { return points_; }

protected:
    void startup(Ctx& c) override;
    bool applyAt(Ctx& c, std::int64_t k, double position, std::int64_t incBase, bool inclusive) override;

private:
    void write(Vec3 offset);

    Transform* transform_;
    PathChannel channel_;
    Shape shape_;
    std::vector<Vec3> points_;
    Vec3 basePosition_{0.0f};
    Vec3 baseScale_{1.0f};
    Quat baseRotation_ = identityQuat();
};

// The points of a punch or shake over `duration` (shakes draw from the engine random).
std::vector<Vec3> pathPoints(const PathTweener::Shape& shape, double duration);

// moveTo; a transform axis tween takes its common step without dispatch.
inline bool moveNode(Node& n, Ctx& c, double target, std::int64_t incBase) {
    if (n.kernel == Kernel::TransformAxis) {
        auto& axis = static_cast<TransformTweener<float>&>(n);
        // A quiet step runs no code that could stop the operation.
        if (axis.quietMove(target, incBase) || axis.quietTurn(target, incBase)) return true;
        return axis.moveWith(c, target, incBase, [&axis, &c, incBase](std::int64_t k, double position, bool) {
            return axis.show(c, k, position, incBase);
        });
    }
    return n.moveTo(c, target, incBase);
}

}  // namespace platform::tween::detail
