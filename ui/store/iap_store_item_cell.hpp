#pragma once
// A store cell for an in-app product: its price, reward or bundle contents, promotion ribbons,
// price and timed quantity sales, the pending state and the purchase through the network gate.
// Sale and promotion marks live in the cell; the catalogue record stays as the content built it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/event.hpp"
#include "platform/services/store_types.hpp"
#include "ui/store/abstract_promotable_store_item_cell.hpp"

namespace kvo::zeph {

class IAPManager;
class IAPStoreItemVO;

class IAPStoreItemCell : public AbstractPromotableStoreItemCell {
public:
    static constexpr float BUNDLE_REWARD_BOTTOM = 145.0f;
    static constexpr float BUNDLE_REWARD_WIDTH = 560.0f;
    static constexpr float BUNDLE_REWARD_HEIGHT = 130.0f;
    static constexpr float BUNDLE_RIBBON_BOTTOM = 610.0f;
    static constexpr float BUNDLE_REWARD_TALL_HEIGHT = 215.0f;
    static constexpr const char* NOT_AVAILABLE = "N/A";
    static constexpr const char* PENDING_COPY_KEY = "CP_MODAL_STORE_IAP_PENDING";

    platform::Ref<platform::ui::Text> RewardLbl;
    platform::Ref<platform::Object> PromotionRewardContainer;
    platform::Ref<platform::ui::Text> PromotionRewardLbl;
    platform::Ref<platform::Object> PromotionSaleContainer;
    platform::Ref<platform::ui::Text> PromotionSaleLbl;

    // A successful purchase of a special offer or of a sale copy.
    platform::Event<IAPStoreItemCell*> OnSpecialOfferPurchaseMade;

    void Init(std::shared_ptr<AbstractStoreItemVO> vo) override;
    void HandleOnEngageButtonClicked() override;
    // The reward area of a bundle with a long contents summary.
    void UseTallBundleRewardArea();

    // The Vuzez Edir amount of a timed sale running when the cell was filled.
    std::optional<int64_t> TimedSaleAmount() const { return m_TimedSaleAmount; }

protected:
    void DisposeSelf() override;

private:
    void UpdateTexts();
    void UpdateButtonState();
    void ExpandBundleRewardArea();
    void StartPurchase();
    void HandlePurchaseComplete(bool success);
    void StopListeningToPurchase();

    std::shared_ptr<IAPManager> m_IAPManager;
    std::shared_ptr<IAPStoreItemVO> m_IAPDataVO;
    std::optional<platform::services::Product> m_IAPProduct;
    std::optional<int64_t> m_TimedSaleAmount;
    bool m_IsListeningToPurchase = false;
};

}  // namespace kvo::zeph
