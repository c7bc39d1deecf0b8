#pragma once
// Single-value tweens through a getter and a setter.
#include <functional>
#include <memory>

#include "platform/math/color.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/handle.hpp"

namespace platform::tween {

// Handle to one tween.
class Tween : public Chain<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Node> node) : Chain(std::move(node)) {}
};

// Tweens from the getter's value (read when the tween starts) to `end` over `duration` seconds,
// writing every step through the setter. A duration that is negative or not finite counts as 0
// (with a warning); a zero duration completes at the tween's first update.
Tween to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween to(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween to(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween to(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 end, float duration);
Tween to(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

// Tweens from `start` back to the getter's value (read when the tween starts).
Tween from(std::function<float()> getter, std::function<void(float)> setter, float start, float duration);
Tween from(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 start, float duration);
Tween from(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 start, float duration);
Tween from(std::function<Vec4()> getter, std::function<void(Vec4)> setter, Vec4 start, float duration);
Tween from(std::function<Color()> getter, std::function<void(Color)> setter, Color start, float duration);

}  // namespace platform::tween
