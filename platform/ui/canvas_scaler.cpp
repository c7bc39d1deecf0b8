#include "platform/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_system.hpp"

namespace platform::ui {

CanvasScaler::CanvasScaler() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

CanvasScaler::~CanvasScaler() {
    if (UISystem* s = findSystem()) s->partsChanged();
}

float CanvasScaler::computeScaleFactor(Vec2 pixels) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || pixels.x <= 0.0f || pixels.y <= 0.0f) return 1.0f;
    float logW = std::log2(pixels.x / reference_.x);
    float logH = std::log2(pixels.y / reference_.y);
    float m = std::clamp(match_, 0.0f, 1.0f);
    return std::pow(2.0f, logW + (logH - logW) * m);
}

}  // namespace platform::ui
