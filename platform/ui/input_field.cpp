#include "platform/ui/input_field.hpp"

#include "platform/ui/text.hpp"

namespace platform::ui {

void InputField::setText(std::string text) {
    if (limit_ > 0 && int(text.size()) > limit_) text.resize(size_t(limit_));
    if (text == text_) return;
    text_ = std::move(text);
    showText();
    onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
    if (limit_ > 0 && int(text.size()) > limit_) text.resize(size_t(limit_));
    text_ = std::move(text);
    showText();
}

void InputField::setCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    if (limit_ > 0 && int(text_.size()) > limit_) setText(text_);
}

char InputField::validateChar(char c) const {
    return onValidateInput ? onValidateInput(text_, int(text_.size()), c) : c;
}

bool InputField::typeChar(char c) {
    if (limit_ > 0 && int(text_.size()) >= limit_) return false;
    char v = validateChar(c);
    if (v == 0) return false;
    text_.push_back(v);
    showText();
    onValueChanged.invoke(text_);
    return true;
}

void InputField::typeText(std::string_view text) {
    for (char c : text) typeChar(c);
}

void InputField::activate() {
    if (!isInteractable()) return;
    focused_ = true;
    keyboard_.active = true;
    keyboard_.status = TouchKeyboard::Status::Visible;
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    keyboard_.active = false;
    if (keyboard_.status == TouchKeyboard::Status::Visible)
        keyboard_.status = TouchKeyboard::Status::Canceled;
    onEndEdit.invoke(text_);
}

void InputField::submit() {
    if (!focused_) return;
    keyboard_.status = TouchKeyboard::Status::Done;
    onSubmit.invoke(text_);
    deactivate();
}

void InputField::setTextComponent(Text* label) {
    label_ = Ref<Text>(label);
    showText();
}

void InputField::showText() {
    if (Text* t = label_.get()) t->setText(text_);
}

void InputField::onSelect(BaseEventData& e) {
    Selectable::onSelect(e);
    activate();
}

void InputField::onDeselect(BaseEventData& e) {
    Selectable::onDeselect(e);
    deactivate();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

}  // namespace platform::ui
