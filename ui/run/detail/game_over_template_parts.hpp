#pragma once
// Parts of the game-over templates built in code: labels, pictures, buttons and the card root.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {
class SFXButton;
}

namespace kvo::zeph::detail {

inline constexpr float CARD_WIDTH = 627.5f;
inline constexpr float CARD_HEIGHT = 962.0f;

// A label that takes no taps.
platform::ui::Text* CardLabel(platform::Object& parent, const std::string& name, platform::Vec2 position,
                              float fontSize = 48.0f, platform::Vec2 size = platform::Vec2(560.0f, 100.0f));
// An image that takes no taps.
platform::ui::Image* CardPicture(platform::Object& parent, const std::string& name, platform::Vec2 position,
                                 platform::Vec2 size);
// A button that plays the click sound, with its caption.
SFXButton* CardButton(platform::Object& parent, const std::string& name, const std::string& labelName,
                      platform::Vec2 position, platform::Vec2 size, platform::Ref<platform::ui::Text>& label);
// The card's size, frame and culling around its own canvas group.
void AddCardFrame(platform::Object& root);
void AddCardCulling(platform::Object& root, platform::Ref<CanvasCull>& cull);

// The card's root: the canvas group is added before the card so the card finds it.
template <typename Card>
Card* CardRoot(platform::Object& root) {
    AddCardFrame(root);
    Card* card = root.add<Card>();
    AddCardCulling(root, card->m_CanvasCull);
    return card;
}

}  // namespace kvo::zeph::detail
