#pragma once
// Scale factor of a root canvas: constant, or following the screen size against a reference.
#include "platform/core/component.hpp"
#include "platform/math/vector.hpp"

namespace platform::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    CanvasScaler();
    ~CanvasScaler() override;

    ScaleMode scaleMode() const { return mode_; }
    void setScaleMode(ScaleMode m) { mode_ = m; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f; }
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    // 0 matches the width, 1 the height, in between on a log2 scale.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    // For a canvas covering `pixels`; 2^lerp(log2(w / refW), log2(h / refH), match) with screen size.
    float computeScaleFactor(Vec2 pixels) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vec2 reference_{800.0f, 600.0f};
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace platform::ui
