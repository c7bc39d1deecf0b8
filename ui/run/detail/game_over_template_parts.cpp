/*
 * Builds the pieces of the game-over templates: each label, picture or button becomes a child of
 * the given parent, and the component the caller needs is returned. AddCardFrame and
 * AddCardCulling work on the card's root itself, before and after the card component is added.
 */
#include "ui/run/detail/game_over_template_parts.hpp"

#include "app/dialogs/detail/dialog_layout.hpp"
#include "platform/math/color.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/ui_layout.hpp"

namespace kvo::zeph::detail {

namespace ui = platform::ui;
using platform::Object;
using platform::Vec2;

ui::Text* CardLabel(Object& parent, const std::string& name, Vec2 position, float fontSize, Vec2 size) {
    // AddLabel takes the size before the font size, the reverse of this function's order.
    return AddLabel(parent, name, position, size, fontSize);
}

ui::Image* CardPicture(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    ui::Image* image = UILayout::Centred(name, parent, position, size)->add<ui::Image>();
    image->setRaycastTarget(false);
    return image;
}

SFXButton* CardButton(Object& parent, const std::string& name, const std::string& labelName, Vec2 position,
                      Vec2 size, platform::Ref<ui::Text>& label) {
    Object* object = UILayout::Centred(name, parent, position, size);
    // This image is the button's tap area, since the caption above it takes no taps.
    object->add<ui::Image>();
    auto* button = object->add<SFXButton>();
    button->PlayClickSFX = true;
    ui::Text* text = UILayout::Stretched(labelName, *object)->add<ui::Text>();
    text->setFontSize(48.0f);
    text->setRaycastTarget(false);
    // The button and the caller's reference share one text, so a caption set through either shows
    // on the button.
    button->ButtonTextLabel = text;
    label = text;
    return button;
}

void AddCardFrame(Object& root) {
    ui::rectOf(root)->setSizeDelta(Vec2(CARD_WIDTH, CARD_HEIGHT));
    root.add<ui::CanvasGroup>();
    root.add<ui::Image>()->setColor(platform::Color(0.12f, 0.1f, 0.18f, 1.0f));
}

void AddCardCulling(Object& root, platform::Ref<CanvasCull>& cull) {
    CanvasCull* culling = root.add<CanvasCull>();
    // Culling goes by the root's own rectangle, CARD_WIDTH by CARD_HEIGHT.
    culling->m_CullingObject = ui::rectOf(root);
    cull = culling;
}

}  // namespace kvo::zeph::detail
