#pragma once
// Sizes a layout reads for this object; a negative value leaves the size to the object's content.
#include "platform/core/component.hpp"

namespace platform::ui {

class LayoutElement : public Component {
public:
    float minWidth() const { return minWidth_; }
    float minHeight() const { return minHeight_; }
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    float flexibleWidth() const { return flexibleWidth_; }
    float flexibleHeight() const { return flexibleHeight_; }
    bool ignoreLayout() const { return ignoreLayout_; }
    void setMinWidth(float v) { set(minWidth_, v); }
    void setMinHeight(float v) { set(minHeight_, v); }
    void setPreferredWidth(float v) { set(preferredWidth_, v); }
    void setPreferredHeight(float v) { set(preferredHeight_, v); }
    void setFlexibleWidth(float v) { set(flexibleWidth_, v); }
    void setFlexibleHeight(float v) { set(flexibleHeight_, v); }
    void setIgnoreLayout(bool on);

    float min(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    float preferred(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float flexible(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

private:
    void set(float& field, float v);

    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    bool ignoreLayout_ = false;
};

}  // namespace platform::ui
