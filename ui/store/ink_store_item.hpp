#pragma once
// A store item for an in-app product, an Ink pack or a bundle: its contents, promotion ribbon,
// timed Ink sale and price ("OWNED" for a one-time bundle the player has), bought through the
// network gate and the purchase manager. The sale lives in the item; the catalogue record stays
// as the content built it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services/store_types.hpp"
#include "ui/store/abstract_store_item.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class BannerStoreItem;
class IAPManager;
class IAPStoreItemVO;

class InkStoreItem : public AbstractStoreItem {
public:
    static constexpr const char* TEMPLATE_ID = "InkStoreItem_VProc.template";
    static constexpr float BUNDLE_PREVIEW_MARGIN = 6.0f;
    static constexpr float BUNDLE_PREVIEW_MIN_HEIGHT = 80.0f;
    static constexpr int MAX_BUNDLE_LINES_WITHOUT_FIT = 2;
    static constexpr const char* NOT_AVAILABLE = "N/A";

    platform::Ref<platform::ui::Text> InkAmountText;
    platform::Ref<platform::ui::Text> HeaderTitle;
    platform::Ref<platform::ui::Text> OriginalInkAmountText;
    platform::Ref<platform::ui::Text> SaleInkAmountText;
    platform::Ref<platform::ui::Text> BadgeText;
    std::vector<platform::Ref<platform::Object>> SaleGO;
    std::vector<platform::Ref<platform::Object>> PromoGO;

    // Null when the template cannot be created.
    static InkStoreItem* Create(std::shared_ptr<IAPStoreItemVO> record, platform::Transform* parent);

    void Init(std::shared_ptr<AbstractStoreItemVO> record) override;
    void HandleOnEngageButtonClicked() override;

    bool IsOnSale = false;
    int64_t SaleQuantity = 0;

    // Fits the picture between the contents text and the button when there is room.
    void FitPreviewImage();
    const std::shared_ptr<IAPStoreItemVO>& Record() const { return m_IAPDataVO; }

protected:
    void DisposeSelf() override;

private:
    void SetObjects(const std::vector<platform::Ref<platform::Object>>& objects, bool active);
    void ShowBundle();
    void ShowInkPack();
    void UpdatePrice();
    void StartPurchase();
    void HandlePurchaseComplete(bool success);
    void HandleBannerPressed(BannerStoreItem* banner);
    void StopListeningToPurchase();

    std::shared_ptr<IAPManager> m_IAPManager;
    std::optional<platform::services::Product> m_IAPProduct;
    std::shared_ptr<IAPStoreItemVO> m_IAPDataVO;
    bool m_IsListeningToPurchase = false;
    bool m_IsListeningToBanner = false;
};

}  // namespace kvo::zeph
