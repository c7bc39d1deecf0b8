#include "platform/tween/transform_tweens.hpp"

#include <string>

#include "platform/tween/detail/creation.hpp"
#include "platform/tween/detail/transform_tweeners.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform::tween {

using detail::Channel;
using detail::PathChannel;
using detail::PathKind;
using detail::PathTweener;

namespace {

bool usable(const Transform* transform, const char* what) {
    if (!transform) {
        detail::warn(std::string(what) + ": the transform is null; no tween made");
        return false;
    }
    if (transform->isDestroyed()) {
        detail::warn(std::string(what) + ": the transform's object is destroyed; no tween made");
        return false;
    }
    return true;
}

Tween adopt(std::shared_ptr<detail::Node> node, Transform* transform, float duration) {
    node->duration = detail::checkedDuration(duration);
    node->setTarget(transform);
    system().adopt(node);
    return Tween(std::move(node));
}

template <typename T>
Tween channelTween(Transform* transform, Channel channel, T end, float duration, const char* what) {
    if (!usable(transform, what)) return {};
    auto node = std::make_shared<detail::TransformTweener<T>>(transform, channel);
    node->param = end;
    return adopt(std::move(node), transform, duration);
}

Tween rotation(Transform* transform, Vec3 end, float duration, RotateMode mode, bool world,
               const char* what) {
    if (!usable(transform, what)) return {};
    auto node = std::make_shared<detail::RotationTweener>(transform, mode, world);
    node->param = end;
    return adopt(std::move(node), transform, duration);
}

Tween path(Transform* transform, PathChannel channel, const PathTweener::Shape& shape, float duration,
           const char* what) {
    if (!usable(transform, what)) return {};
    auto node = std::make_shared<PathTweener>(transform, channel, shape);
    Tween tween = adopt(std::move(node), transform, duration);
    return tween.ease(Ease::Linear);
}

PathTweener::Shape punch(Vec3 amount, int vibrato, float elasticity) {
    PathTweener::Shape s;
    s.kind = PathKind::Punch;
    s.amount = amount;
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    return s;
}

PathTweener::Shape shake(Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    PathTweener::Shape s;
    s.kind = PathKind::Shake;
    s.amount = strength;
    s.vibrato = vibrato;
    s.randomness = randomness;
    s.fadeOut = fadeOut;
    return s;
}

}  // namespace

Tween localMove(Transform* t, Vec3 end, float d) {
    return channelTween(t, Channel::LocalPosition, end, d, "localMove");
}
Tween localMoveX(Transform* t, float end, float d) {
    return channelTween(t, Channel::LocalX, end, d, "localMoveX");
}
Tween localMoveY(Transform* t, float end, float d) {
    return channelTween(t, Channel::LocalY, end, d, "localMoveY");
}
Tween localMoveZ(Transform* t, float end, float d) {
    return channelTween(t, Channel::LocalZ, end, d, "localMoveZ");
}
Tween move(Transform* t, Vec3 end, float d) {
    return channelTween(t, Channel::Position, end, d, "move");
}
Tween moveX(Transform* t, float end, float d) {
    return channelTween(t, Channel::X, end, d, "moveX");
}
Tween moveY(Transform* t, float end, float d) {
    return channelTween(t, Channel::Y, end, d, "moveY");
}
Tween moveZ(Transform* t, float end, float d) {
    return channelTween(t, Channel::Z, end, d, "moveZ");
}

Tween localScale(Transform* t, Vec3 end, float d) {
    return channelTween(t, Channel::LocalScale, end, d, "localScale");
}
Tween localScale(Transform* t, float uniformEnd, float d) {
    return channelTween(t, Channel::LocalScale, Vec3(uniformEnd), d, "localScale");
}

Tween localRotate(Transform* t, Vec3 end, float d, RotateMode mode) {
    return rotation(t, end, d, mode, false, "localRotate");
}
Tween rotate(Transform* t, Vec3 end, float d, RotateMode mode) {
    return rotation(t, end, d, mode, true, "rotate");
}

Tween punchPosition(Transform* t, Vec3 amount, float d, int vibrato, float elasticity) {
    return path(t, PathChannel::LocalPosition, punch(amount, vibrato, elasticity), d, "punchPosition");
}
Tween punchScale(Transform* t, Vec3 amount, float d, int vibrato, float elasticity) {
    return path(t, PathChannel::LocalScale, punch(amount, vibrato, elasticity), d, "punchScale");
}
Tween punchRotation(Transform* t, Vec3 amount, float d, int vibrato, float elasticity) {
    return path(t, PathChannel::LocalRotation, punch(amount, vibrato, elasticity), d, "punchRotation");
}

Tween shakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return path(t, PathChannel::LocalPosition, shake(strength, vibrato, randomness, fadeOut), d,
                "shakePosition");
}
Tween shakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakePosition(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}
Tween shakeScale(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return path(t, PathChannel::LocalScale, shake(strength, vibrato, randomness, fadeOut), d, "shakeScale");
}
Tween shakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeScale(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}
Tween shakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return path(t, PathChannel::LocalRotation, shake(strength, vibrato, randomness, fadeOut), d,
                "shakeRotation");
}
Tween shakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return shakeRotation(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace platform::tween
