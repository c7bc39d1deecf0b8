#include "app/dialogs/error_generic_controller.hpp"

#include <stdexcept>

namespace kvo::zeph {

ErrorGenericController::ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo, std::string layer)
    : m_DataVO(std::move(vo)), m_Layer(std::move(layer)) {
    if (!m_DataVO) throw std::invalid_argument("ErrorGenericController needs a dialog record");
}

void ErrorGenericController::PressButton(size_t index) {
    if (!m_IsOpen || IsDisposed()) return;
    auto& buttons = m_DataVO->Buttons;
    if (index >= buttons.size())
        throw std::out_of_range("ErrorGenericController: no button " + std::to_string(index));
    std::function<void()> callback = buttons[index]->Callback;
    Close();
    if (callback) callback();
}

bool ErrorGenericController::PressButtonWithText(const std::string& text) {
    if (!m_IsOpen) return false;
    auto& buttons = m_DataVO->Buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->Text == text) {
            PressButton(i);
            return true;
        }
    }
    return false;
}

void ErrorGenericController::Close() {
    if (!m_IsOpen) return;
    m_IsOpen = false;
    velmo::ActionExtensions::Dispatch(OnDismissed);
}

void ErrorGenericController::DisposeSelf() {
    m_IsOpen = false;
    OnDismissed.clear();
    if (m_DataVO) m_DataVO->Dispose();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
