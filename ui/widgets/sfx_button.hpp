#pragma once
// The game's standard button. Every click is reported to tracking (once tracking has started) and,
// when the button asks for it and is interactable, plays the interface click sound. It keeps its
// look while only an enclosing canvas group blocks interaction, and exposes its optional caption.
#include <string>

#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class SFXButton : public platform::ui::Button {
public:
    // The UI type every click reports to tracking.
    static constexpr const char* UI_TYPE = "BUTTON";
    static constexpr const char* CLICK_SFX = "UIButtonClick.asset";

    // Whether a click plays the click sound; set per button in its template.
    bool PlayClickSFX = false;
    // The button's caption; may be absent.
    platform::Ref<platform::ui::Text> ButtonTextLabel;

    // The caption's text; empty without a caption.
    std::string ButtonText() const;
    // Sets the caption's text; does nothing without a caption.
    void SetButtonText(const std::string& text);

    // The look last applied (normal, highlighted, pressed, selected or disabled).
    platform::ui::VisualState AppliedVisualState() const { return m_AppliedVisualState; }

    void onCreate() override;
    void onDestroy() override;
    void onVisualState(platform::ui::VisualState state, bool instant) override;

private:
    void HandleOnUIClickSFX();

    platform::ui::VisualState m_AppliedVisualState = platform::ui::VisualState::Normal;
};

}  // namespace kvo::zeph
