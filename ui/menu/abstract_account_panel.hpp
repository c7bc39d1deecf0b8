#pragma once
// What the account modal's three panels share: their fade group, the close action and the rule
// that closing the panel the modal opened with closes the modal, while any other panel returns to
// another one.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph {

class AbstractAccountPanel : public velmo::VBehaviour {
public:
    platform::Ref<platform::ui::CanvasGroup> CanvasGroup;
    platform::Event<> OnHandleOnCloseAction;

    // Stores the modal and whether this is the panel it opened with, and writes the texts.
    virtual void Init(ModalAccountController* parentController, bool mainState);
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    void HandleCloseBtnOnClick();

    static constexpr int MIN_PASSWORD_LENGTH = 6;
    // The forms' e-mail rule (the whole text, ignoring case) and password rule (6 or more).
    static bool IsValidEmail(const std::string& email);
    static bool IsValidPassword(const std::string& password);
    static std::string Copy(const std::string& key);
    // "* " before the copy text or the text.
    static std::string FormatErrorString(const std::string& key) { return FormatErrorStringRaw(Copy(key)); }
    static std::string FormatErrorStringRaw(const std::string& text) { return "* " + text; }
    // The too-short line with the minimum length in it.
    static std::string PasswordTooShortText();

protected:
    // The state a close of a panel that is not the main one switches to.
    virtual ModalAccountController::DisplayState CloseTarget() const = 0;
    void DisposeSelf() override;
    // This panel as the owner of the shared close handler.
    AbstractAccountPanel* Panel() { return this; }

    bool m_MainDisplayState = false;
    ModalAccountController* m_ParentController = nullptr;
};

}  // namespace kvo::zeph
