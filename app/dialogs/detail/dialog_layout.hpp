#pragma once
// Building blocks of the dialog templates built in code: the dimmed background, the panel, labels
// and buttons (placed with UILayout).
#include <string>

#include "platform/math/vector.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace platform::ui

namespace kvo::zeph::detail {

// "BG": the dark full-screen overlay, which also takes every tap meant for the screens beneath.
platform::ui::CanvasGroup* AddDialogBackground(platform::Object& root);
// "Content": the panel's group, with the card image of the given size.
platform::ui::CanvasGroup* AddDialogPanel(platform::Object& root, platform::Vec2 size,
                                          platform::Object** panel);
// A label that takes no taps.
platform::ui::Text* AddLabel(platform::Object& parent, const std::string& name, platform::Vec2 offset,
                             platform::Vec2 size, float fontSize);
// A button with its image and a child label "Text".
platform::ui::Button* AddButton(platform::Object& parent, const std::string& name, platform::Vec2 offset,
                                platform::Vec2 size, platform::ui::Text** label);

}  // namespace kvo::zeph::detail
