#pragma once
// A single-line text entry with per-character validation, focus and an on-screen keyboard stand-in.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform::ui {

class Text;

// What the device keyboard would report.
struct TouchKeyboard {
    enum class Status { Visible, Done, Canceled };
    Status status = Status::Done;
    bool active = false;
};

class InputField : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;
    // (text so far, insert index, added character) -> the character to insert; 0 rejects it.
    std::function<char(const std::string&, int, char)> onValidateInput;

    const std::string& text() const { return text_; }
    // Cut to the character limit; onValueChanged when the text changes.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    // 0: no limit.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int n);

    // The validation hook's answer (the character itself without a hook).
    char validateChar(char c) const;
    // Limit, then validation, then append and onValueChanged. False when the character was refused.
    bool typeChar(char c);
    // typeChar for each byte.
    void typeText(std::string_view text);

    bool isFocused() const { return focused_; }
    // Focuses the field and shows the keyboard.
    void activate();
    // Drops the focus; onEndEdit with the text when it was focused.
    void deactivate();
    // While focused: keyboard Done, onSubmit, then deactivate (onEndEdit).
    void submit();
    TouchKeyboard& keyboard() { return keyboard_; }
    const TouchKeyboard& keyboard() const { return keyboard_; }

    // The label that shows the text.
    Text* textComponent() const { return label_.get(); }
    void setTextComponent(Text* label);

    void onPointerClick(PointerEventData&) override {
        if (isInteractable()) activate();
    }
    void handleSubmit(BaseEventData&) override { submit(); }
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onDisable() override;

private:
    void showText();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    TouchKeyboard keyboard_;
    Ref<Text> label_;
};

}  // namespace platform::ui
