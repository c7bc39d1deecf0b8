#pragma once
// The tabbed store: an Ink tab listing the unlocked offers (newest first) and the store order as
// store cells, and an empty merchandise tab. Its fader uncovers it on play-in and covers it on
// play-out, and it asks the application to hide the screens beneath while it is up.
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AbstractStoreItemCell;
class AbstractStoreItemVO;
class AdStoreItemCell;
class IAPStoreItemCell;
class ModalInGameStoreContent;
class PermanentUpgradeStoreItemCell;

class ModalInGameStoreController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui STORE";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalInGameStore_VProc.template";
    static constexpr const char* AD_CELL_TEMPLATE_ID = "AdStoreItemCell_VProc.template";
    static constexpr const char* IAP_CELL_TEMPLATE_ID = "IAPStoreItemCell_VProc.template";
    static constexpr const char* UPGRADE_CELL_TEMPLATE_ID = "PermanentUpgradeStoreItemCell_VProc.template";
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float PLAY_OUT_COMPLETE_DELAY = 0.1f;
    static constexpr float CELL_PREFERED_HEIGHT = 640.0f;
    static constexpr float CELL_PREFERED_WIDTH = 372.0f;
    static constexpr float CELL_ASPECT_RATIO = 1.7204301f;

    explicit ModalInGameStoreController(bool shouldStartWithInk);
    ~ModalInGameStoreController() override;

    // Raised when the player closes the modal.
    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    bool IsInkMode() const { return m_IsInkMode; }
    // Every cell of the Ink grid, in order.
    std::vector<AbstractStoreItemCell*> Cells() const;
    // The items of the Ink grid: unlocked offers the catalogue knows, newest first, then the
    // store order.
    static std::vector<std::shared_ptr<AbstractStoreItemVO>> GetItems();

protected:
    void DisposeSelf() override;
    void PreloadContentHook(velmo::SequentialCommand& sequence, velmo::LibraryHandle* libraryHandle) override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void CreateCells();
    void ClearCells();
    template <typename Cell>
    Cell* CreateCell(const char* templateID, const std::shared_ptr<AbstractStoreItemVO>& item);
    void SelectTab();
    void UpdateScrollArrows();
    void AddListeners();
    void RemoveListeners();
    void HandleInkTabPressed();
    void HandleClosePressed();
    void HandleSpecialOfferPurchaseMade(IAPStoreItemCell* cell);
    void KillSequence();

    ModalInGameStoreContent* m_Content = nullptr;
    platform::tween::Sequence m_PlayInOutSequence;
    std::vector<platform::Ref<AdStoreItemCell>> m_AdStoreItemCells;
    std::vector<platform::Ref<IAPStoreItemCell>> m_IAPStoreItemCells;
    std::vector<platform::Ref<PermanentUpgradeStoreItemCell>> m_PermanentUpgradeStoreItemCells;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_IsInkMode;
    bool m_AreListenersAdded = false;
    bool m_IsDismissed = false;
};

}  // namespace kvo::zeph
