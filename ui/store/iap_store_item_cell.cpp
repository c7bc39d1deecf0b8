/*
 * Shows one real-money product in the store and runs its buy button. Init joins the catalogue
 * record with the store's product, after which UpdateTexts picks the price and promotion layout
 * and UpdateButtonState decides whether the button can be pressed. A click passes the network
 * check and reaches StartPurchase, which detaches the button's listeners and waits for the
 * manager's OnPurchaseComplete. HandlePurchaseComplete undoes both. Without a store product the
 * cell is still drawn, but cannot be bought.
 */
#include "ui/store/iap_store_item_cell.hpp"

#include <cmath>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

namespace {

// Falls back to the key itself when no locale manager is available, so the label is not left
// empty.
std::string Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

// Receives no currency, so callers put the ISO code in front of the result themselves.
std::string Currency(float value) {
    return platform::base::format("{0:C2}", value);
}

void SetText(const platform::Ref<platform::ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

void SetActive(const platform::Ref<platform::Object>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void IAPStoreItemCell::Init(std::shared_ptr<AbstractStoreItemVO> vo) {
    AbstractPromotableStoreItemCell::Init(vo);
    // A record of another type gives null here. The texts and the preview image are then skipped
    // and the button stays disabled.
    m_IAPDataVO = std::dynamic_pointer_cast<IAPStoreItemVO>(vo);
    // Fetched before UpdateTexts, which selects the timed sale layout by whether this holds a
    // value.
    m_TimedSaleAmount = m_IAPDataVO ? BundleUtil::GetActiveTimedSaleQuantity(*m_IAPDataVO) : std::nullopt;
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_IAPManager = app ? app->IAPManager : nullptr;
    m_IAPProduct = m_IAPManager && m_IAPDataVO ? m_IAPManager->GetProductByID(m_IAPDataVO->ID) : std::nullopt;
    UpdateTexts();
    if (m_IAPDataVO) {
        UpdatePreviewImage(m_IAPDataVO->IconSpriteAtlasID, m_IAPDataVO->IconSpriteID);
        BundleUtil::ApplyContentBadges(PreviewImage.get(), m_IAPDataVO.get());
    }
    UpdateButtonState();
}

void IAPStoreItemCell::UpdateTexts() {
    if (!m_IAPDataVO) return;
    const IAPStoreItemVO& item = *m_IAPDataVO;
    std::string priceText = NOT_AVAILABLE;
    std::string oldPrice = NOT_AVAILABLE;
    std::string currencyCode;
    // Starts as the catalogue price and is replaced by the store's localized price when the
    // product is known; the saving below is measured against it.
    float referencePrice = item.SalePrice;
    if (m_IAPProduct) {
        priceText = m_IAPProduct->metadata.localizedPriceString;
        currencyCode = m_IAPProduct->metadata.isoCurrencyCode;
        referencePrice = m_IAPProduct->metadata.localizedPrice.toFloat();
        oldPrice = Currency(referencePrice);
    }
    SetEngageLabel(currencyCode + " " + priceText);
    SetText(RewardLbl, QuantityUtil::FormatQuantityLongForm(item.InkReward()));
    // UpdateTexts runs again whenever the button state is refreshed, so both promotion containers
    // are switched off first and only the matching branch turns one on.
    SetActive(PromotionRewardContainer, false);
    SetActive(PromotionSaleContainer, false);

    // The first match wins: a bundle ignores a price sale, and a price sale ignores a timed sale
    // amount.
    if (item.IsBundle()) {
        SetText(RewardLbl, BundleUtil::GetContentsSummary(item, true));
        ExpandBundleRewardArea();
        if (std::optional<std::string> header = BundleUtil::GetHeader(item)) SetPromotion(*header);
    } else if (item.IsPriceSale) {
        SetActive(PromotionSaleContainer, true);
        SetText(PromotionSaleLbl, currencyCode + " " + oldPrice);
        SetEngageLabel(currencyCode + " " + Currency(item.SalePrice));
        // With a store price of 10.00 and a SalePrice of 7.50, the ratio is 0.75 and the saving
        // 25, giving "SAVE 25%!". The result is floored so the saving is not rounded up, and a
        // reference price of zero gives 0 instead of a division by zero.
        const float saving = referencePrice > 0.0f ? (1.0f - item.SalePrice / referencePrice) * 100.0f : 0.0f;
        SetPromotion("SAVE " + QuantityUtil::FormatQuantityLongForm(int64_t(std::floor(saving))) + "%!");
    } else if (m_TimedSaleAmount) {
        const int64_t oldAmount = item.VuzezEdirReward();
        const int64_t saleAmount = *m_TimedSaleAmount;
        SetActive(PromotionRewardContainer, true);
        SetText(PromotionRewardLbl, QuantityUtil::FormatQuantityLongForm(oldAmount));
        SetText(RewardLbl, QuantityUtil::FormatQuantityLongForm(saleAmount));
        // The gain over the regular amount: 200 raised to 350 gives 1.75 - 1, so 75% more. It is
        // floored like the saving above, and a regular amount of zero gives 0.
        const double more = oldAmount > 0 ? (double(saleAmount) / double(oldAmount) - 1.0) * 100.0 : 0.0;
        SetPromotion(QuantityUtil::FormatQuantityLongForm(int64_t(std::floor(more))) + "% MORE SOUP!");
    }
}

// Gives the whole reward area to the bundle's summary by hiding the label's siblings. Positions
// and sizes are set to fixed values, not adjusted by an offset, so running it on each UpdateTexts
// does not move anything further.
void IAPStoreItemCell::ExpandBundleRewardArea() {
    if (!RewardLbl) return;
    platform::Transform* parent = RewardLbl->object().transform().parent();
    auto* area = parent ? dynamic_cast<platform::ui::RectTransform*>(parent) : nullptr;
    if (!area) return;
    for (int i = 0; i < area->childCount(); ++i) {
        platform::Object& child = area->child(i)->object();
        if (&child != &RewardLbl->object()) child.setActive(false);
    }
    area->setAnchoredPosition(platform::Vec2(0.0f, BUNDLE_REWARD_BOTTOM));
    area->setSizeDelta(platform::Vec2(BUNDLE_REWARD_WIDTH, BUNDLE_REWARD_HEIGHT));
    for (const auto& ribbon : {PromotionImageGO, SpecialPromotionImageGO}) {
        if (!ribbon) continue;
        auto* rect = platform::ui::rectOf(*ribbon);
        // Only the height changes; each ribbon keeps its own horizontal position.
        if (rect) rect->setAnchoredPosition(platform::Vec2(rect->anchoredPosition().x, BUNDLE_RIBBON_BOTTOM));
    }
}

// Changes only sizes, of the area and of the label within it. Hiding the siblings and placing the
// area is left to ExpandBundleRewardArea.
void IAPStoreItemCell::UseTallBundleRewardArea() {
    if (!RewardLbl) return;
    platform::Transform* parent = RewardLbl->object().transform().parent();
    auto* area = parent ? dynamic_cast<platform::ui::RectTransform*>(parent) : nullptr;
    if (!area) return;
    const platform::Vec2 size(BUNDLE_REWARD_WIDTH, BUNDLE_REWARD_TALL_HEIGHT);
    area->setSizeDelta(size);
    if (auto* label = platform::ui::rectOf(RewardLbl->object())) label->setSizeDelta(size);
}

void IAPStoreItemCell::UpdateButtonState() {
    // Also guards the lines below: once this is true, the manager and the product can be used
    // without further checks.
    const bool purchasable =
        m_IAPProduct && m_IAPManager && m_IAPManager->IsAvailable() && m_IAPProduct->availableToPurchase;
    SetEngageInteractable(purchasable);
    if (!purchasable) return;
    if (m_IAPManager->IsProductAlreadyPending(*m_IAPProduct)) {
        SetEngageInteractable(false);
        SetEngageLabel(Copy(PENDING_COPY_KEY));
        return;
    }
    // Puts the price back on the button, which may still carry the pending text from an earlier
    // refresh.
    UpdateTexts();
}

void IAPStoreItemCell::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !m_IAPProduct || !m_IAPManager) return;
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_PURCHASE_TITLE", "CP_MODAL_OFFLINE_PURCHASE_BODY",
        [this, token = std::weak_ptr<platform::LifeToken>(lifeToken())] {
            // The network check may answer after the cell has been destroyed, so the token is
            // tested before any member is used.
            if (platform::isLive(token)) StartPurchase();
        },
        [] {});
}

void IAPStoreItemCell::StartPurchase() {
    // Checked again because the manager or the product may have been released between the click
    // and the network answer.
    if (!m_IAPProduct || !m_IAPManager || IsDisposed()) return;
    // The button stops reacting until HandlePurchaseComplete attaches the listeners again, so a
    // second press cannot start another purchase.
    RemoveListeners();
    if (!m_IsListeningToPurchase) {
        m_IsListeningToPurchase = true;
        // Subscribed before Purchase is called so that no result can be missed; the flag prevents
        // a second subscription.
        m_IAPManager->OnPurchaseComplete.add(this, &IAPStoreItemCell::HandlePurchaseComplete);
    }
    m_IAPManager->Purchase(*m_IAPProduct);
    // Purchase has by now added the id to the pending set, so this call switches the button to the
    // pending text.
    UpdateButtonState();
}

void IAPStoreItemCell::HandlePurchaseComplete(bool success) {
    if (success) {
        if (ZEPHApplication* app = ZEPHApplication::Instance())
            app->PlayAudioCueOneShot(PURCHASE_CUE, AudioGroup::SFX, 1.0f);
    }
    StopListeningToPurchase();
    AddListeners();
    UpdateButtonState();
    // Raised last, when the cell is already reset. A product counts as a special offer either by
    // its own flag or because it is the sale version of another product.
    if (success && m_IAPDataVO && (m_IAPDataVO->IsSpecialOffer || !m_IAPDataVO->SaleOfID.empty()))
        OnSpecialOfferPurchaseMade.raise(this);
}

void IAPStoreItemCell::StopListeningToPurchase() {
    if (!m_IsListeningToPurchase) return;
    m_IsListeningToPurchase = false;
    if (m_IAPManager)
        m_IAPManager->OnPurchaseComplete.remove(this, &IAPStoreItemCell::HandlePurchaseComplete);
}

void IAPStoreItemCell::DisposeSelf() {
    OnSpecialOfferPurchaseMade.clear();
    // Must come before m_IAPManager is cleared, since the pointer is needed to remove the handler
    // from the manager's event.
    StopListeningToPurchase();
    m_IAPManager = nullptr;
    m_IAPDataVO = nullptr;
    m_IAPProduct.reset();
    AbstractPromotableStoreItemCell::DisposeSelf();
}

}  // namespace kvo::zeph
