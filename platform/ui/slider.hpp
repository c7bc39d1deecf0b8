#pragma once
// A value between min and max, optionally whole numbers.
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped to min..max (rounded with whole numbers; NaN reads as min).
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0..1 over min..max; 0 when min == max.
    float normalizedValue() const;
    void setNormalizedValue(float t);

private:
    void set(float v, bool notify);
    float clampValue(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
};

}  // namespace platform::ui
