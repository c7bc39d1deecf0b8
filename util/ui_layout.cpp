/*
 * Creates interface objects under a parent and places them through anchors, pivot and size. The
 * creating helpers return the new object for the caller to fill. CentreInRow instead moves
 * existing children, so their sizes and pivots must be set before it runs.
 */
#include "util/ui_layout.hpp"

#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

ui::Canvas* UILayout::AddCameraCanvas(Object& root) {
    ui::Canvas* canvas = root.add<ui::Canvas>();
    canvas->setRenderMode(ui::RenderMode::Camera);
    return canvas;
}

Object* UILayout::Stretched(const std::string& name, Object& parent) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(Vec2(0.0f, 0.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    // With the anchors on opposite corners the size is relative to the parent's, so zero gives an
    // exact fit.
    rect->setSizeDelta(Vec2(0.0f, 0.0f));
    return object;
}

Object* UILayout::Anchored(const std::string& name, Object& parent, Vec2 anchor, Vec2 anchoredPosition,
                           Vec2 size) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(anchor);
    rect->setAnchorMax(anchor);
    rect->setAnchoredPosition(anchoredPosition);
    rect->setSizeDelta(size);
    return object;
}

Object* UILayout::Centred(const std::string& name, Object& parent, Vec2 anchoredPosition, Vec2 size) {
    return Anchored(name, parent, Vec2(0.5f, 0.5f), anchoredPosition, size);
}

Object* UILayout::TopBand(const std::string& name, Object& parent, float height) {
    Object* object = ui::createUIObject(name, &parent.transform());
    ui::RectTransform* rect = ui::rectOf(*object);
    rect->setAnchorMin(Vec2(0.0f, 1.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    // A centred pivot would leave half the band above the parent's edge.
    rect->setPivot(Vec2(0.5f, 1.0f));
    rect->setSizeDelta(Vec2(0.0f, height));
    return object;
}

void UILayout::CentreInRow(Object& row, float spacing) {
    std::vector<ui::RectTransform*> items;
    float width = 0.0f;
    for (platform::Transform* child : row.transform().children()) {
        ui::RectTransform* rect = ui::rectOf(child->object());
        if (!rect) continue;
        width += rect->sizeDelta().x;
        items.push_back(rect);
    }
    // Returning here also keeps the unsigned size() - 1 from wrapping round.
    if (items.empty()) return;
    width += spacing * float(items.size() - 1);
    float left = -width * 0.5f;
    for (ui::RectTransform* rect : items) {
        rect->setAnchorMin(Vec2(0.5f, 0.5f));
        rect->setAnchorMax(Vec2(0.5f, 0.5f));
        // The position is the pivot's, hence its share of the width on top of the left edge.
        // Widths 100 and 50 with spacing 10 start at -80; centred pivots land at -30 and 55.
        rect->setAnchoredPosition(Vec2(left + rect->sizeDelta().x * (rect->pivot().x), 0.0f));
        left += rect->sizeDelta().x + spacing;
    }
}

}  // namespace kvo::zeph
