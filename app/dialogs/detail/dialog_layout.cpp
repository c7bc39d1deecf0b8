/*
 * Assembles the common parts of a code-built dialog by adding UI components to objects that
 * UILayout places under a given parent. The background and panel builders return the canvas groups
 * that a transition can fade, while the card and the button's label come back through optional
 * out-pointers. A dialog adds its own labels and buttons to the card.
 */
#include "app/dialogs/detail/dialog_layout.hpp"

#include "platform/core/object.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::detail {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

ui::CanvasGroup* AddDialogBackground(Object& root) {
    Object* background = UILayout::Stretched("BG", root);
    background->add<ui::Image>()->setColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    return background->add<ui::CanvasGroup>();
}

ui::CanvasGroup* AddDialogPanel(Object& root, Vec2 size, Object** panel) {
    Object* content = UILayout::Stretched("Content", root);
    ui::CanvasGroup* group = content->add<ui::CanvasGroup>();
    Object* card = UILayout::Centred("Panel", *content, Vec2(0.0f, 0.0f), size);
    card->add<ui::Image>()->setColor(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The returned group sits on the stretched "Content" object, one level above the card. A
    // caller that wants to put children on the card needs this pointer, and may pass null if it
    // doesn't.
    if (panel) *panel = card;
    return group;
}

ui::Text* AddLabel(Object& parent, const std::string& name, Vec2 offset, Vec2 size, float fontSize) {
    ui::Text* text = UILayout::Centred(name, parent, offset, size)->add<ui::Text>();
    text->setFontSize(fontSize);
    text->setWrapping(true);
    text->setRaycastTarget(false);
    return text;
}

ui::Button* AddButton(Object& parent, const std::string& name, Vec2 offset, Vec2 size, ui::Text** label) {
    Object* object = UILayout::Centred(name, parent, offset, size);
    object->add<ui::Image>();
    ui::Button* button = object->add<ui::Button>();
    ui::Text* text = UILayout::Stretched("Text", *object)->add<ui::Text>();
    text->setFontSize(40.0f);
    // The caption covers the whole button, so it leaves raycasts to the image behind it.
    text->setRaycastTarget(false);
    if (label) *label = text;
    return button;
}

}  // namespace kvo::zeph::detail
