/*
 * Shows one in-app product as a store item and runs its purchase. Create makes the item from its
 * template and calls Init, which looks up the store product, fills in the bundle or Ink pack texts
 * and then the price. A press on the button, or on a banner during a sale, passes the network gate
 * to StartPurchase, and HandlePurchaseComplete gives the button back. The subscriptions to the
 * purchase manager and to the shared banner event each have a flag, so they are added once and
 * removed on disposal.
 */
#include "ui/store/ink_store_item.hpp"

#include <algorithm>
#include <exception>

#include "app/app_data.hpp"
#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/layout.hpp"
#include "ui/store/banner_store_item.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

// A null record still yields an item, initialised but without contents, so callers only have to
// handle a null result.
InkStoreItem* InkStoreItem::Create(std::shared_ptr<IAPStoreItemVO> record, platform::Transform* parent) {
    auto* item = Instantiate<InkStoreItem>(TEMPLATE_ID, "InkStoreItem");
    if (!item) return nullptr;
    if (record) item->sceneObject().setName(record->ID);
    if (parent) item->sceneObject().transform().setParent(parent, false);
    item->Init(record);
    if (!record) return item;
    item->UpdatePreviewImage(record->IconSpriteAtlasID, record->IconSpriteID);
    BundleUtil::ApplyContentBadges(item->m_PreviewImage.get(), record.get());
    if (record->IsBundle()) {
        const std::string summary = BundleUtil::GetContentsSummary(*record, false);
        // Lines are newlines plus one, or zero for an empty summary. Two newlines make three
        // lines, which is over the limit of two, so the picture is refitted. This comes after Init
        // because the fit measures the text set there.
        const auto lines = std::count(summary.begin(), summary.end(), '\n') + (summary.empty() ? 0 : 1);
        if (lines > MAX_BUNDLE_LINES_WITHOUT_FIT) item->FitPreviewImage();
    }
    return item;
}

void InkStoreItem::Init(std::shared_ptr<AbstractStoreItemVO> record) {
    AbstractStoreItem::Init(record);
    // Null for a null record or one of another kind; Init then stops after resetting the visible
    // parts, and no price is set.
    m_IAPDataVO = std::dynamic_pointer_cast<IAPStoreItemVO>(record);
    SetObjects(SaleGO, false);
    if (InkAmountText) InkAmountText->object().setActive(true);
    SetObjects(PromoGO, false);
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_IAPManager = app ? app->IAPManager : nullptr;
    // Empty when the application, the manager or the store product is absent. The price then reads
    // N/A and StartPurchase does nothing.
    m_IAPProduct = m_IAPManager && m_IAPDataVO ? m_IAPManager->GetProductByID(m_IAPDataVO->ID) : std::nullopt;
    if (!m_IAPDataVO) return;
    if (m_IAPDataVO->IsBundle())
        ShowBundle();
    else
        ShowInkPack();
    UpdatePrice();
}

void InkStoreItem::SetObjects(const std::vector<platform::Ref<platform::Object>>& objects, bool active) {
    for (const platform::Ref<platform::Object>& object : objects)
        if (object) object->setActive(active);
}

void InkStoreItem::ShowBundle() {
    const IAPStoreItemVO& record = *m_IAPDataVO;
    if (InkAmountText) InkAmountText->setText(BundleUtil::GetContentsSummary(record, true));
    // A bundle without a header hides its ribbon.
    const std::string header = BundleUtil::GetHeader(record).value_or("");
    SetObjects(PromoGO, !header.empty());
    if (HeaderTitle) HeaderTitle->setText(header);
}

void InkStoreItem::ShowInkPack() {
    const IAPStoreItemVO& record = *m_IAPDataVO;
    const int64_t bonus = record.BonusInkReward();
    // InkReward includes the bonus, so the bonus is taken off to show the two parts: 1200 with a
    // bonus of 200 reads as 1000 and 200.
    const int64_t base = record.InkReward() - bonus;
    const std::string text = bonus > 0 ? platform::base::format(Copy("CP_STORE_INK_BONUS_BREAKDOWN"),
                                                                QuantityUtil::FormatQuantityLongForm(base),
                                                                QuantityUtil::FormatQuantityLongForm(bonus))
                                       : platform::base::format(Copy("CP_STORE_INK_AMOUNT"),
                                                                QuantityUtil::FormatQuantityLongForm(base));
    if (InkAmountText) InkAmountText->setText(text);
    SetObjects(PromoGO, record.IsPopular);
    if (HeaderTitle) HeaderTitle->setText(record.PopularHeader);

    // Without a running timed sale the item stays as set up above.
    const std::optional<int64_t> sale = BundleUtil::GetActiveTimedSaleQuantity(record);
    if (!sale) return;
    SetObjects(SaleGO, true);
    // The sale objects replace the normal amount: the full reward, bonus included, appears as the
    // original quantity beside the sale quantity.
    if (InkAmountText) InkAmountText->object().setActive(false);
    if (OriginalInkAmountText)
        OriginalInkAmountText->setText(QuantityUtil::FormatQuantityLongForm(record.InkReward()));
    if (SaleInkAmountText) SaleInkAmountText->setText(QuantityUtil::FormatQuantityLongForm(*sale));
    // The flag keeps a repeated Init from subscribing twice, which would handle one banner press
    // two times.
    if (!m_IsListeningToBanner) {
        m_IsListeningToBanner = true;
        BannerStoreItem::OnBannerPressed().add(this, &InkStoreItem::HandleBannerPressed);
    }
    IsOnSale = true;
    SaleQuantity = *sale;
}

void InkStoreItem::UpdatePrice() {
    if (!m_IAPDataVO) return;
    // Only bundles can show as owned; Ink packs keep their price after a purchase.
    if (m_IAPDataVO->IsBundle() && BundleUtil::IsOwned(*m_IAPDataVO)) {
        SetButton(false, Copy("CP_STORE_BUNDLE_OWNED"));
        return;
    }
    const std::string code = m_IAPProduct ? m_IAPProduct->metadata.isoCurrencyCode : std::string();
    const std::string price = m_IAPProduct ? m_IAPProduct->metadata.localizedPriceString : NOT_AVAILABLE;
    SetButton(true, code + " " + price);
}

void InkStoreItem::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || m_IsListeningToPurchase) return;
    // The gate may answer after this item is gone. The token must be tested first, because
    // IsDisposed already reads the object through the captured pointer.
    auto token = lifeToken();
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_PURCHASE_TITLE", "CP_MODAL_OFFLINE_PURCHASE_BODY",
        [this, token] {
            if (platform::isLive(token) && !IsDisposed()) StartPurchase();
        },
        [this, token] {
            if (platform::isLive(token) && !IsDisposed()) AddListeners();
        });
}

void InkStoreItem::StartPurchase() {
    // Without a store product no purchase can start; the item stays as it is.
    if (!m_IAPProduct || !m_IAPManager) return;
    // Button listeners come off first so that another press cannot start a second purchase. The
    // subscription precedes Purchase, so a result reported during that call is not missed.
    RemoveListeners();
    m_IsListeningToPurchase = true;
    m_IAPManager->OnPurchaseComplete.add(this, &InkStoreItem::HandlePurchaseComplete);
    m_IAPManager->Purchase(*m_IAPProduct);
}

// Runs for success and failure alike; only the sound depends on the result. It unsubscribes before
// the disposed check, so that no subscription is left behind on either path.
void InkStoreItem::HandlePurchaseComplete(bool success) {
    if (success) {
        if (ZEPHApplication* app = ZEPHApplication::Instance())
            app->PlayAudioCueOneShot(PURCHASE_CUE, AudioGroup::SFX, 1.0f);
    }
    StopListeningToPurchase();
    if (IsDisposed()) return;
    AddListeners();
    // Turns a bundle that has just been bought from its price to the owned text.
    UpdatePrice();
}

// A banner press acts like the engage button, but only during a sale and while the button itself
// is listening, so it is ignored during a purchase.
void InkStoreItem::HandleBannerPressed(BannerStoreItem*) {
    if (IsOnSale && m_AreListenersAdded) HandleOnEngageButtonClicked();
}

void InkStoreItem::StopListeningToPurchase() {
    if (!m_IsListeningToPurchase) return;
    m_IsListeningToPurchase = false;
    if (m_IAPManager) m_IAPManager->OnPurchaseComplete.remove(this, &InkStoreItem::HandlePurchaseComplete);
}

// Places the picture between the text and the button by moving its vertical anchors. With a parent
// from -300 to 300, a text bottom at 150 and a button top at -200, the margins give 144 and -194.
// The gap of 338 passes the minimum of 80, and the anchors become about 0.74 and 0.18.
void InkStoreItem::FitPreviewImage() {
    if (!m_PreviewImage || !InkAmountText || InkAmountText->text().empty()) return;
    platform::ui::RectTransform* picture = platform::ui::rectOf(m_PreviewImage->object());
    platform::ui::RectTransform* parent = picture ? picture->parentRect() : nullptr;
    platform::ui::RectTransform* label = platform::ui::rectOf(InkAmountText->object());
    platform::ui::RectTransform* button =
        m_EngageButton ? platform::ui::rectOf(m_EngageButton->object()) : nullptr;
    if (!parent || !label || !button) return;
    // The text has just changed, so the layout is brought up to date before its bounds are
    // measured.
    platform::ui::rebuildLayoutNow(*label);
    const platform::Transform& into = parent->object().transform();
    const platform::Bounds bounds = InkAmountText->textBounds();
    // Text and button have their own local spaces; both edges are converted into the parent's
    // space to be comparable.
    const platform::Vec3 textBottom = into.inverseTransformPoint(
        label->object().transform().transformPoint(platform::Vec3(0.0f, bounds.min().y, 0.0f)));
    const platform::Rect buttonRect = button->rect();
    const platform::Vec3 buttonTop = into.inverseTransformPoint(
        button->object().transform().transformPoint(platform::Vec3(0.0f, buttonRect.max().y, 0.0f)));
    const float top = textBottom.y - BUNDLE_PREVIEW_MARGIN;
    const float bottom = buttonTop.y + BUNDLE_PREVIEW_MARGIN;
    const platform::Rect parentRect = parent->rect();
    if (top - bottom < BUNDLE_PREVIEW_MIN_HEIGHT || parentRect.height <= 0.0f) return;
    // Read before the anchors change, since the rectangle depends on them. With equal horizontal
    // anchors the size delta is the width itself, and a zero height delta fills the span between
    // the vertical anchors exactly.
    const float width = picture->rect().width;
    picture->setPivot(platform::Vec2(0.5f, 0.5f));
    picture->setAnchorMin(platform::Vec2(0.5f, (bottom - parentRect.min().y) / parentRect.height));
    picture->setAnchorMax(platform::Vec2(0.5f, (top - parentRect.min().y) / parentRect.height));
    picture->setSizeDelta(platform::Vec2(width, 0.0f));
    picture->setAnchoredPosition(platform::Vec2(0.0f, 0.0f));
}

void InkStoreItem::DisposeSelf() {
    // The banner event is shared and outlives this item, so the handler must not stay registered.
    if (m_IsListeningToBanner) {
        m_IsListeningToBanner = false;
        BannerStoreItem::OnBannerPressed().remove(this, &InkStoreItem::HandleBannerPressed);
    }
    // Needs the manager to unsubscribe, so it comes before the pointer is cleared.
    StopListeningToPurchase();
    m_IAPManager = nullptr;
    m_IAPProduct.reset();
    m_IAPDataVO = nullptr;
    AbstractStoreItem::DisposeSelf();
}

}  // namespace kvo::zeph
