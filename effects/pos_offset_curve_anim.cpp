/*
 * Moves a transform around its starting local position, with each axis keeping its own progress
 * from 0 to 1 through its curve.
 */
#include "effects/pos_offset_curve_anim.hpp"

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

namespace kvo::zeph {

PosOffsetCurveAnim::PosOffsetCurveAnim() : platform::Component(platform::Hooks::Fixed) {}

void PosOffsetCurveAnim::onStart() {
    if (moveTransform) originalPosition = moveTransform->localPosition();
}

void PosOffsetCurveAnim::onFixedUpdate() {
    if (!moveTransform) return;
    for (int axis = 0; axis < 3; ++axis) {
        // Skipping 0 avoids a division by zero; the axis still adds its curve value at the
        // unchanged t.
        if (speed[axis] == 0.0f) continue;
        // Larger values are slower: a speed of 2 with a 0.02 step adds 0.01.
        t[axis] += platform::Time::fixedStep() / speed[axis];
        if (t[axis] >= 1.0f) t[axis] = 0.0f;
    }
    moveTransform->setLocalPosition(originalPosition + platform::Vec3(curveX.evaluate(t.x) * scalar.x,
                                                                      curveY.evaluate(t.y) * scalar.y,
                                                                      curveZ.evaluate(t.z) * scalar.z));
}

}  // namespace kvo::zeph
