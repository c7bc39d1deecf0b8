#pragma once
// The store modal in "Gui STORE": one scroll view with the Vuzez Edir section (the free gift),
// the Bundles section (unlocked offers newest first, then the catalogue's bundles; only when one
// is listed) and the Ink section (banners, the rewarded-ad Ink and the Ink packs), and a
// back-to-top button at the end. It opens scrolled to its initial section and rebuilds the
// bundles one frame after the purchase manager reports that the offers changed.
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui/store/store_section.hpp"

namespace velmo {
class UpdateHandle;
class VBehaviour;
}  // namespace velmo

namespace kvo::zeph {

class AbstractStoreItem;
class CanvasCull;
class IAPManager;
class IAPStoreItemVO;
class ModalStoreContent;
class StoreItemHeader;

class ModalStoreController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui STORE";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalStore_VProc.template";
    static constexpr const char* VUZEZ_EDIR_HEADER_TEMPLATE_ID = "VuzezEdirHeader_VProc.template";
    static constexpr const char* INK_HEADER_TEMPLATE_ID = "InkHeader_VProc.template";
    static constexpr const char* CHEST_HEADER_TEMPLATE_ID = "ChestHeader_VProc.template";
    static constexpr const char* GRID_TEMPLATE_ID = "Grid3XItemsLayout_VProc.template";
    static constexpr const char* BACK_TO_TOP_TEMPLATE_ID = "BackToTopButton_VProc.template";
    // The grids are named after their sections and the items after their records.
    static constexpr const char* VUZEZ_EDIR_GRID_NAME = "VuzezEdirGrid";
    static constexpr const char* BUNDLE_GRID_NAME = "BundleGrid";
    static constexpr const char* INK_GRID_NAME = "InkGrid";
    static constexpr const char* BUNDLES_HEADER_NAME = "BundlesHeader";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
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

    // Unlocked offers (newest unlock first) that the store lists, then the catalogue's enabled
    // bundles not yet listed, in catalogue order.
    static std::vector<std::shared_ptr<IAPStoreItemVO>> GetStoreBundles();

    StoreItemHeader* InkSectionHeader() const { return m_InkSectionHeader.get(); }
    StoreItemHeader* BundleSectionHeader() const { return m_BundleSectionHeader.get(); }
    const std::vector<platform::Ref<AbstractStoreItem>>& BundleItems() const { return m_BundleItems; }
    // Every header and item still alive, in creation order.
    std::vector<velmo::VBehaviour*> AllStoreItems() const;

protected:
    void DisposeSelf() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void AddVuzezEdirSection();
    void AddBundleSection(const std::vector<std::shared_ptr<IAPStoreItemVO>>& bundles);
    void AddInkSection();
    void AddChestSection();
    void AddBackToTopButton();
    void FillBundleGrid();
    platform::ui::RectTransform* AddGrid(const std::string& name);
    StoreItemHeader* AddHeader(const std::string& templateID, const std::string& copyKey);
    void Track(velmo::VBehaviour* entry, CanvasCull* culling);
    void HandleBundleOffersChanged();
    void RefreshBundles();
    void StopListeningToOffers();
    void KillSequence();

    StoreSection m_InitialSection;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    std::vector<platform::Ref<velmo::VBehaviour>> m_AllStoreItems;
    platform::tween::Sequence m_PlayInOutSequence;
    platform::Ref<StoreItemHeader> m_InkSectionHeader;
    platform::Ref<StoreItemHeader> m_BundleSectionHeader;
    platform::Ref<platform::ui::RectTransform> m_BundleGrid;
    std::vector<platform::Ref<AbstractStoreItem>> m_BundleItems;
    std::shared_ptr<IAPManager> m_IAPManager;
    bool m_IsDismissed = false;
};

}  // namespace kvo::zeph
