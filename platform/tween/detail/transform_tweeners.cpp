/*
 * Moves transforms for three kinds of tween: position or scale, rotation by Euler angles, and
 * punch or shake paths. The first two supply reads and writes for the shared start-plus-change
 * arithmetic, with rotation working out its own start and change. Paths instead generate a list of
 * offsets at startup and interpolate between them, adding each offset to the pose captured then.
 * Startup must therefore run before the first path write.
 */
#include "platform/tween/detail/transform_tweeners.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"

namespace platform::tween::detail {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The default covers both X channels. The whole-vector channels also land there, but the
// single-axis read is the caller here.
int axisOf(Channel c) {
    switch (c) {
        case Channel::LocalY:
        case Channel::Y:
            return 1;
        case Channel::LocalZ:
        case Channel::Z:
            return 2;
        default:
            return 0;
    }
}

bool isLocal(Channel c) {
    return c == Channel::LocalX || c == Channel::LocalY || c == Channel::LocalZ;
}

}  // namespace

template <>
float TransformTweener<float>::read() {
    const Vec3 p = isLocal(channel_) ? transform_->localPosition() : transform_->position();
    return p[axisOf(channel_)];
}

template <>
Vec3 TransformTweener<Vec3>::read() {
    switch (channel_) {
        case Channel::Position:
            return transform_->position();
        case Channel::LocalScale:
            return transform_->localScale();
        default:
            return transform_->localPosition();
    }
}

template <>
void TransformTweener<Vec3>::put(const Vec3& value) {
    switch (channel_) {
        case Channel::Position:
            transform_->setPosition(value);
            break;
        case Channel::LocalScale:
            transform_->setLocalScale(value);
            break;
        default:
            transform_->setLocalPosition(value);
            break;
    }
}

// AddLocal tweens an added turn from zero to param and leaves the starting orientation in base_;
// the other modes tween the Euler angles themselves.
void RotationTweener::startup(Ctx&) {
    const Quat q = world_ ? transform_->rotation() : transform_->localRotation();
    if (mode_ == RotateMode::AddLocal) {
        base_ = q;
        start = Vec3(0.0f);
        end = param;
        change = param;
        return;
    }
    start = eulerAngles(q);
    end = relative ? start + param : param;
    change = end - start;
    if (mode_ == RotateMode::Shortest && !relative) {
        // Replaces the plain difference on each axis, so change may no longer equal end - start.
        // From 350 to 10 the difference is -340, while the short way round is 20.
        for (int i = 0; i < 3; ++i) change[i] = deltaAngle(start[i], end[i]);
    }
}

Vec3 RotationTweener::read() {
    return eulerAngles(world_ ? transform_->rotation() : transform_->localRotation());
}

void RotationTweener::write(const Vec3& euler) {
    // The parameter hides the function of the same name, hence the qualified call. With base_ on
    // the left the added turn happens in the axes of the starting orientation.
    const Quat q = mode_ == RotateMode::AddLocal ? base_ * platform::euler(euler) : platform::euler(euler);
    if (world_) {
        transform_->setRotation(q);
    } else {
        transform_->setLocalRotation(q);
    }
}

std::vector<Vec3> pathPoints(const PathTweener::Shape& shape, double duration) {
    // Vibrato 10 over 0.5 seconds gives 5 segments and 6 points. At least 2 segments leave one
    // point between the zero ends and keep the divisor segments - 1 above zero.
    const int segments = std::max(2, int(std::lround(double(std::max(shape.vibrato, 0)) * duration)));
    std::vector<Vec3> points(std::size_t(segments) + 1, Vec3(0.0f));
    if (shape.kind == PathKind::Punch) {
        const float elasticity = clamp01(shape.elasticity);
        // Odd points swing along the punch, even ones back by the elasticity share. With 5
        // segments and elasticity 1 the factors are 1, -0.75, 0.5 and -0.25.
        for (int i = 1; i < segments; ++i) {
            const float decay = 1.0f - float(i - 1) / float(segments - 1);
            points[i] = (i % 2 == 1 ? shape.amount : -shape.amount * elasticity) * decay;
        }
        return points;
    }
    const float spread = clamp(shape.randomness, 0.0f, 180.0f);
    RandomGenerator& rng = random();
    float heading = 0.0f;
    for (int i = 1; i < segments; ++i) {
        // Each heading after the first turns back by half a circle, give or take the spread, so
        // successive points lie on roughly opposite sides. A spread of 0 reverses exactly.
        heading = i == 1 ? rng.range(0.0f, 360.0f) : heading + 180.0f + rng.range(-spread, spread);
        const float pitch = clamp(rng.range(-spread, spread), -90.0f, 90.0f);
        const float decay = shape.fadeOut ? 1.0f - float(i - 1) / float(segments - 1) : 1.0f;
        const float h = heading * kDegToRad;
        const float p = pitch * kDegToRad;
        // A vector of length 1, later scaled per axis, so a zero strength on z keeps the shake in
        // the XY plane.
        const Vec3 direction(std::cos(h) * std::cos(p), std::sin(h) * std::cos(p), std::sin(p));
        points[i] = shape.amount * direction * decay;
    }
    return points;
}

void PathTweener::startup(Ctx&) {
    basePosition_ = transform_->localPosition();
    baseScale_ = transform_->localScale();
    baseRotation_ = transform_->localRotation();
    // Generated here and not in resetToStart, so a rewind replays the same shake.
    points_ = pathPoints(shape_, duration);
}

// Works from the captured base, not the current value, so offsets do not pile up and a zero offset
// restores the base.
void PathTweener::write(Vec3 offset) {
    switch (channel_) {
        case PathChannel::LocalPosition:
            transform_->setLocalPosition(basePosition_ + offset);
            break;
        case PathChannel::LocalScale:
            transform_->setLocalScale(baseScale_ + offset);
            break;
        case PathChannel::LocalRotation:
            transform_->setLocalRotation(baseRotation_ * euler(offset));
            break;
    }
}

bool PathTweener::applyAt(Ctx& c, std::int64_t k, double position, std::int64_t, bool) {
    float t = duration > 0.0 ? float(position / duration) : 1.0f;
    if (loopType == LoopType::Yoyo && (k & 1)) t = 1.0f - t;
    // Eases such as OutBack leave 0..1, which would index outside the points.
    const float e = clamp01(easeAt(t));
    const int segments = int(points_.size()) - 1;
    const float x = e * float(segments);
    // At e = 1, x equals the segment count, so the last segment is used with u = 1 and its end
    // point is reached. With 5 segments and e = 0.5, x is 2.5, halfway between points 2 and 3.
    const int i = std::min(int(x), segments - 1);
    const float u = x - float(i);
    const float smooth = 0.5f - 0.5f * std::cos(u * 3.14159265358979323846f);
    write(points_[i] + (points_[i + 1] - points_[i]) * smooth);
    return !aborted(c);
}

void PathTweener::resetToStart(Ctx&, std::int64_t) {
    loop = 0;
    pos = 0.0;
    complete = false;
    fresh = true;
    // Before startup the bases hold only their defaults, and writing them would move the
    // transform.
    if (started) write(Vec3(0.0f));
}

// Another T would need its own read and put before it could be used.
template class TransformTweener<float>;
template class TransformTweener<Vec3>;

}  // namespace platform::tween::detail
