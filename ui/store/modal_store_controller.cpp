#include "ui/store/modal_store_controller.hpp"

#include "framework/core/action_extensions.hpp"
#include "ui/store/modal_store_content.hpp"

namespace kvo::zeph {

const std::vector<std::string>& ModalStoreController::RequiredLibraries() {
    static const std::vector<std::string> libraries = {"LibraryCoreUIAssets", "LibraryStoreIconsUIAssets",
                                                       "LibraryGenericDialogSpritesAssets"};
    return libraries;
}

ModalStoreController::ModalStoreController(StoreSection initialSection)
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, RequiredLibraries()),
      m_InitialSection(initialSection) {}

ModalStoreController::~ModalStoreController() = default;

ModalStoreContent* ModalStoreController::Content() const {
    return GetContent<ModalStoreContent>();
}

void ModalStoreController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ModalStoreContent* content = Content();
    if (!content || !content->m_CloseButton) return;
    m_CloseButton = content->m_CloseButton;
    m_CloseButton->onClick.add(this, &ModalStoreController::HandleOnCloseButtonPressed);
}

void ModalStoreController::HandleOnCloseButtonPressed() {
    if (m_IsDismissed || IsDisposed()) return;
    m_IsDismissed = true;
    RemoveListeners();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    ClearSelf();
}

void ModalStoreController::RemoveListeners() {
    if (m_CloseButton) m_CloseButton->onClick.remove(this, &ModalStoreController::HandleOnCloseButtonPressed);
    m_CloseButton.reset();
}

void ModalStoreController::DisposeSelf() {
    RemoveListeners();
    OnModalDismissed.clear();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
