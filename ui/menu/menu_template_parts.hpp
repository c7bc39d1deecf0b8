#pragma once
// Pieces the main menu's panel templates are built from: labels, pictures, plain roots, captioned
// buttons and the faded root of a sub-view.
#include <string>

#include "platform/math/vector.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class SFXButton;

class MenuTemplateParts {
public:
    MenuTemplateParts() = delete;

    // A label that takes no clicks, centred at the position.
    static platform::ui::Text* AddText(platform::Object& parent, const std::string& name,
                                       platform::Vec2 position,
                                       platform::Vec2 size = platform::Vec2(500.0f, 60.0f));
    // A picture that takes no clicks, centred at the position.
    static platform::ui::Image* AddImage(platform::Object& parent, const std::string& name,
                                         platform::Vec2 position, platform::Vec2 size);
    static platform::Object* AddRoot(platform::Object& parent, const std::string& name,
                                     platform::Vec2 position, platform::Vec2 size);
    // A button with a caption named after the button ("PurchaseButton" / "PurchaseButtonText").
    static SFXButton* AddButton(platform::Object& parent, const std::string& name, platform::Vec2 position,
                                platform::ui::Text** caption = nullptr,
                                platform::Vec2 size = platform::Vec2(300.0f, 100.0f));
    // A sub-view's root: full size, faded through its canvas group.
    static void AddSubViewRoot(platform::Object& root);
};

}  // namespace kvo::zeph
