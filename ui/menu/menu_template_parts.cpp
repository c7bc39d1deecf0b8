/*
 * Creates small interface pieces under a given parent and returns the component a caller will want
 * to set up, leaving the object reachable through it. Graphics that are only for show have hit
 * testing turned off, so that they do not block buttons beneath them. The functions keep no state,
 * and the new objects belong to the tree they are added to.
 */
#include "ui/menu/menu_template_parts.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

ui::Text* MenuTemplateParts::AddText(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Text* text = UILayout::Centred(name, parent, position, size)->add<ui::Text>();
    text->setRaycastTarget(false);
    return text;
}

ui::Image* MenuTemplateParts::AddImage(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Image* image = UILayout::Centred(name, parent, position, size)->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

Object* MenuTemplateParts::AddRoot(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    return UILayout::Centred(name, parent, position, size);
}

SFXButton* MenuTemplateParts::AddButton(Object& parent, const std::string& name, Vec2 position,
                                        ui::Text** caption, Vec2 size) {
    Object* object = UILayout::Centred(name, parent, position, size);
    // The button's hit area; the caption laid over it takes no hits.
    object->add<ui::Image>();
    SFXButton* button = object->add<SFXButton>();
    button->PlayClickSFX = true;
    // The caption fills the button, so it follows the button's size.
    ui::Text* text = UILayout::Stretched(name + "Text", *object)->add<ui::Text>();
    text->setRaycastTarget(false);
    button->ButtonTextLabel = text;
    // The caller may pass null when it does not need the caption.
    if (caption) *caption = text;
    return button;
}

void MenuTemplateParts::AddSubViewRoot(Object& root) {
    // The root must already have a rect transform. With the anchors in opposite corners the size
    // delta is added to the parent's size, so zero means exactly as large as the parent.
    ui::RectTransform* rect = ui::rectOf(root);
    rect->setAnchorMin(Vec2(0.0f, 0.0f));
    rect->setAnchorMax(Vec2(1.0f, 1.0f));
    rect->setSizeDelta(Vec2(0.0f, 0.0f));
    root.add<ui::CanvasGroup>();
}

}  // namespace kvo::zeph
