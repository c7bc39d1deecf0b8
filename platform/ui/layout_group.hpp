#pragma once
// Layout groups: place the active children of their object in a row, a column or a grid.
#include <vector>

#include "platform/ui/alignment.hpp"
#include "platform/ui/layout_controller.hpp"

namespace platform::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutGroup : public LayoutController {
public:
    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& p) {
        padding_ = p;
        markDirty();
    }
    Alignment childAlignment() const { return alignment_; }
    void setChildAlignment(Alignment a) {
        alignment_ = a;
        markDirty();
    }

    // The group's own min, preferred and flexible size along an axis, from its children now.
    virtual LayoutSizes sizes(int axis) const = 0;
    // Active rect-transform children that take part (not ignoring layout), in child order.
    std::vector<RectTransform*> rectChildren() const;

    int runOrder() const override { return 1; }
    uint64_t inputDigest() const override;

protected:
    float startOffset(int axis, float requiredWithoutPadding) const;
    // Anchors the child to the top-left on the axis and places it at pos, optionally with a size.
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);

    Padding padding_;
    Alignment alignment_ = Alignment::UpperLeft;
};

// Shared by the horizontal and the vertical group.
class LinearLayout : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float s) { set(spacing_, s); }
    bool controlChildWidth() const { return control_[0]; }
    bool controlChildHeight() const { return control_[1]; }
    void setControlChildWidth(bool on) { set(control_[0], on); }
    void setControlChildHeight(bool on) { set(control_[1], on); }
    bool forceExpandWidth() const { return expand_[0]; }
    bool forceExpandHeight() const { return expand_[1]; }
    void setForceExpandWidth(bool on) { set(expand_[0], on); }
    void setForceExpandHeight(bool on) { set(expand_[1], on); }

    LayoutSizes sizes(int axis) const override;
    void layoutAxis(int axis) override;

protected:
    explicit LinearLayout(bool vertical) : vertical_(vertical) {}

private:
    template <typename T>
    void set(T& field, T v) {
        field = v;
        markDirty();
    }
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool vertical_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {true, true};
};

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

}  // namespace platform::ui
