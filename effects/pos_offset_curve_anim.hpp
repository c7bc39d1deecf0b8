#pragma once
// Offsets a transform from where it started along one looping curve per axis, at the fixed rate.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/math/vector.hpp"

namespace kvo::zeph {

class PosOffsetCurveAnim : public platform::Component {
public:
    PosOffsetCurveAnim();

    platform::AnimationCurve curveX;
    platform::AnimationCurve curveY;
    platform::AnimationCurve curveZ;
    // Seconds per cycle of each axis; 0 holds the axis.
    platform::Vec3 speed{0.0f};
    platform::Vec3 scalar{1.0f};
    platform::Ref<platform::Transform> moveTransform;
    platform::Vec3 originalPosition{0.0f};
    platform::Vec3 t{0.0f};

protected:
    void onStart() override;
    void onFixedUpdate() override;
};

}  // namespace kvo::zeph
