#include "platform/tween/tween.hpp"

#include <cmath>
#include <string>

#include "platform/tween/detail/creation.hpp"
#include "platform/tween/detail/tweener.hpp"
#include "platform/tween/tween_system.hpp"

namespace platform::tween {

namespace detail {

double checkedDuration(float seconds) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    warn("Invalid duration " + std::to_string(seconds) + "; using 0");
    return 0.0;
}

}  // namespace detail

namespace {

template <typename T>
Tween make(std::function<T()> getter, std::function<void(T)> setter, T value, float duration, bool isFrom) {
    auto node = std::make_shared<detail::FunctionTweener<T>>(std::move(getter), std::move(setter));
    node->param = value;
    node->isFrom = isFrom;
    node->duration = detail::checkedDuration(duration);
    system().adopt(node);
    return Tween(std::move(node));
}

}  // namespace

Tween to(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return make<float>(std::move(g), std::move(s), end, duration, false);
}
Tween to(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float duration) {
    return make<Vec2>(std::move(g), std::move(s), end, duration, false);
}
Tween to(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float duration) {
    return make<Vec3>(std::move(g), std::move(s), end, duration, false);
}
Tween to(std::function<Vec4()> g, std::function<void(Vec4)> s, Vec4 end, float duration) {
    return make<Vec4>(std::move(g), std::move(s), end, duration, false);
}
Tween to(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return make<Color>(std::move(g), std::move(s), end, duration, false);
}

Tween from(std::function<float()> g, std::function<void(float)> s, float start, float duration) {
    return make<float>(std::move(g), std::move(s), start, duration, true);
}
Tween from(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 start, float duration) {
    return make<Vec2>(std::move(g), std::move(s), start, duration, true);
}
Tween from(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 start, float duration) {
    return make<Vec3>(std::move(g), std::move(s), start, duration, true);
}
Tween from(std::function<Vec4()> g, std::function<void(Vec4)> s, Vec4 start, float duration) {
    return make<Vec4>(std::move(g), std::move(s), start, duration, true);
}
Tween from(std::function<Color()> g, std::function<void(Color)> s, Color start, float duration) {
    return make<Color>(std::move(g), std::move(s), start, duration, true);
}

}  // namespace platform::tween
