#pragma once
// Bends a label's characters along three curves sampled at each character's place in the text: a
// vertical offset, a turn about the view axis (degrees) and a uniform scale. The bend is applied one
// frame after the component is enabled, from freshly generated text, so it never accumulates.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/animation_curve.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class TextMeshCurveUtil : public velmo::VBehaviour {
public:
    // Set in the template: position 0..1 along the text to offset, angle and scale.
    platform::AnimationCurve m_HeightCurve;
    platform::AnimationCurve m_AngleCurve;
    platform::AnimationCurve m_ScaleCurve;

    void onCreate() override;
    void onEnable() override;

    // Bends the current text once.
    void ApplyCurveToText();

protected:
    void DisposeSelf() override;

private:
    bool m_SkipHeight = true;
    bool m_SkipAngle = true;
    bool m_SkipScale = true;
    bool m_OrderReversed = false;
    platform::Ref<platform::ui::Text> m_TextComponent;
};

}  // namespace kvo::zeph
