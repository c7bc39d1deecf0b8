#pragma once
// The store modal in "Gui STORE", opened at one of its sections. Its close button raises
// OnModalDismissed and clears the modal.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "ui/store/store_section.hpp"

namespace kvo::zeph {

class ModalStoreContent;

class ModalStoreController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui STORE";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalStore_VProc.template";
    static const std::vector<std::string>& RequiredLibraries();

    explicit ModalStoreController(StoreSection initialSection);
    ~ModalStoreController() override;

    StoreSection InitialSection() const { return m_InitialSection; }
    ModalStoreContent* Content() const;

    // Raised once, when the player closes the store.
    platform::Event<> OnModalDismissed;

    // Raises OnModalDismissed and clears the modal; later calls do nothing.
    void HandleOnCloseButtonPressed();

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override { PlayInComplete(); }
    void PlayOut() override { PlayOutComplete(); }

private:
    void RemoveListeners();

    StoreSection m_InitialSection;
    // The content's close button while the listener is attached.
    platform::Ref<platform::ui::Button> m_CloseButton;
    bool m_IsDismissed = false;
};

}  // namespace kvo::zeph
