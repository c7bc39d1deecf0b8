/*
 * Binds one button to a press handler that receives the record's callback instead of the row
 * running it. Init only stores the data and sets the caption; taps arrive after EnableInteraction
 * has attached the listener.
 */
#include "ui/widgets/error_generic_button.hpp"

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "platform/base/text.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void ErrorGenericButton::Init(std::shared_ptr<ErrorGenericButtonDataVO> vo, PressHandler onButtonPressed) {
    m_DataVO = std::move(vo);
    if (Lbl)
        Lbl->setText(m_DataVO ? platform::base::toUpper(m_DataVO->Text, QuantityUtil::CurrentCulture())
                              : std::string());
    m_OnButtonPressed = std::move(onButtonPressed);
}

void ErrorGenericButton::EnableInteraction() {
    if (!Btn) return;
    // At most one tap listener, however often the dialog enables the row.
    RemoveTapHandler();
    Btn->onClick.add(this, &ErrorGenericButton::OnButtonTap);
}

void ErrorGenericButton::DisableInteraction() {
    RemoveTapHandler();
}

void ErrorGenericButton::RemoveTapHandler() {
    if (!Btn) return;
    // Repeats until remove reports nothing left, so no copy of the listener survives.
    while (Btn->onClick.remove(this, &ErrorGenericButton::OnButtonTap)) {
    }
}

void ErrorGenericButton::OnButtonTap() {
    if (!m_OnButtonPressed) return;
    // The handler may dispose this row; it gets its own copies.
    PressHandler handler = m_OnButtonPressed;
    // Without a record the handler still runs but receives an empty function, which it has to test
    // before calling.
    std::function<void()> callback = m_DataVO ? m_DataVO->Callback : nullptr;
    handler(std::move(callback));
}

void ErrorGenericButton::DisposeSelf() {
    m_DataVO.reset();
    m_OnButtonPressed = nullptr;
    // Detached before the base class disposes the row, so the button keeps no listener to it.
    RemoveTapHandler();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
