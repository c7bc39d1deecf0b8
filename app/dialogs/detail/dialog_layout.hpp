#pragma once
// Building blocks of the dialog templates built in code: a camera canvas on the root, the dimmed
// background, the panel, labels and buttons.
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

// A full-screen canvas drawn through the interface camera.
void AddDialogCanvas(platform::Object& root);
// A child filling its parent.
platform::Object* StretchedChild(const std::string& name, platform::Object& parent);
// A child of the given size, centred on the parent's centre plus the offset.
platform::Object* CentredChild(const std::string& name, platform::Object& parent, platform::Vec2 offset,
                               platform::Vec2 size);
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
