#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace platform::ui {

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = min_;
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::nearbyint(v);
    return v;
}

void Slider::set(float v, bool notify) {
    float c = clampValue(v);
    if (c == value_) return;
    value_ = c;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) t = 0.0f;
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace platform::ui
