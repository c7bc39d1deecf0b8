#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph {

const std::vector<std::string>& ModalAccountController::RequiredLibraries() {
    static const std::vector<std::string> libraries = {
        "LibraryCoreUIAssets", "LibraryGenericDialogSpritesAssets", "LibraryAudioInitial"};
    return libraries;
}

ModalAccountController::ModalAccountController(DisplayState state) : m_State(state) {}

void ModalAccountController::Dismiss() {
    if (!m_IsOpen || IsDisposed()) return;
    m_IsOpen = false;
    // A handler may let go of this controller.
    std::shared_ptr<ModalAccountController> keep = weak_from_this().lock();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
}

void ModalAccountController::DisposeSelf() {
    m_IsOpen = false;
    OnModalDismissed.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
