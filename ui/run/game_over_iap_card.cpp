/*
 * Presents one store offer, either as a card in the game-over sequence or standing alone. In the
 * sequence, Init hides the texts, ShowIAP fills in the offer and the populate sequence fades the
 * texts in; ShowStandalone sets the visible end state directly and then uses the same ShowIAP. A
 * purchase travels from the store cell through the card's handler to OnOfferPurchased.
 */
#include "ui/run/game_over_iap_card.hpp"

#include <algorithm>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"
#include "ui/run/detail/game_over_card_util.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_store_item_cell.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/store_data.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph {

void GameOverIAPCard::Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) {
    AbstractGameOverCard::Init(std::move(gameOverData));
    if (m_HeaderText) {
        m_HeaderText->setText(detail::GameOverCopy("CP_STORE_NOW_AVAILABLE"));
        m_HeaderText->setAlpha(0.0f);
    }
    if (m_DescriptionText) m_DescriptionText->setAlpha(0.0f);
    // Clears the purchased look, the counterpart of HandleSpecialOfferPurchaseMade.
    if (m_PurchasedOverlay) m_PurchasedOverlay->setActive(false);
    if (m_PromoGroup) m_PromoGroup->setAlpha(1.0f);
}

void GameOverIAPCard::ShowIAP(const std::string& productID) {
    m_ProductID = productID;
    // The display version wins; the store catalogue is asked when there is none, and a missing app
    // or store leaves the item null.
    std::shared_ptr<IAPStoreItemVO> item = BundleUtil::GetDisplayVersion(productID);
    if (!item) {
        ZEPHApplication* app = ZEPHApplication::Instance();
        std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
        if (appData && appData->Store) item = appData->Store->GetIAPStoreItemByID(productID);
    }
    // Also runs without an item, so the text of an earlier offer does not linger.
    if (m_DescriptionText)
        m_DescriptionText->setText(item && !item->DescriptionKey.empty()
                                       ? detail::GameOverCopy(item->DescriptionKey)
                                       : std::string());
    IAPStoreItemCell* cell = m_IAPStoreItemCell.get();
    if (!item || !cell) return;
    cell->Init(item);
    if (item->IsBundle()) {
        const std::string summary = BundleUtil::GetContentsSummary(*item, false);
        // Lines are newlines plus one: three lines hold two newlines, exceed the limit of 2, and
        // so the description gives way to the taller reward area.
        const size_t lines = size_t(std::ranges::count(summary, '\n')) + 1;
        if (lines > MAX_CONTENT_LINES_WITH_DESCRIPTION) {
            if (m_DescriptionText) m_DescriptionText->setText("");
            cell->UseTallBundleRewardArea();
        }
    }
    // Removing first keeps a repeated ShowIAP from registering twice, which would raise
    // OnOfferPurchased twice for one purchase.
    StopListeningToCell();
    cell->OnSpecialOfferPurchaseMade.add(this, &GameOverIAPCard::HandleSpecialOfferPurchaseMade);
    // Reached only when item and cell exist, so an offer that could not be shown stays unseen.
    if (std::shared_ptr<UserData> user = detail::GameOverUserData()) user->RemoveUnseenIAPOffer(productID);
}

// Skips Init and so needs no run data; the alphas go straight to 1 because no fade follows.
void GameOverIAPCard::ShowStandalone(const std::string& header, const std::string& productID) {
    if (m_HeaderText) {
        m_HeaderText->setText(header);
        m_HeaderText->setAlpha(1.0f);
    }
    if (m_DescriptionText) m_DescriptionText->setAlpha(1.0f);
    if (m_CardGroup) m_CardGroup->setAlpha(1.0f);
    if (m_CardRoot) m_CardRoot->setAlpha(1.0f);
    if (m_PurchasedOverlay) m_PurchasedOverlay->setActive(false);
    if (m_PromoGroup) m_PromoGroup->setAlpha(1.0f);
    sceneObject().setActive(true);
    ShowIAP(productID);
}

void GameOverIAPCard::HandleSpecialOfferPurchaseMade(IAPStoreItemCell*) {
    if (m_PurchasedOverlay) m_PurchasedOverlay->setActive(true);
    if (m_PromoGroup) m_PromoGroup->setAlpha(PURCHASED_PROMO_ALPHA);
    // Raised last, so listeners find the card already in its purchased state.
    OnOfferPurchased.raise();
}

// A text the template lacks is skipped; without both, the sequence has no fades.
platform::tween::Sequence GameOverIAPCard::BuildPopulateSequence() {
    platform::tween::Sequence sequence = NewSequence();
    if (m_HeaderText) SequenceExtensions::AppendFadeIn(sequence, m_HeaderText.get());
    if (m_DescriptionText) SequenceExtensions::AppendFadeIn(sequence, m_DescriptionText.get());
    return sequence;
}

void GameOverIAPCard::StopListeningToCell() {
    if (IAPStoreItemCell* cell = m_IAPStoreItemCell.get())
        cell->OnSpecialOfferPurchaseMade.remove(this, &GameOverIAPCard::HandleSpecialOfferPurchaseMade);
}

void GameOverIAPCard::DisposeSelf() {
    OnOfferPurchased.clear();
    // The cell's event refers to this card, so the handler is removed before the base class is
    // disposed.
    StopListeningToCell();
    AbstractGameOverCard::DisposeSelf();
}

}  // namespace kvo::zeph
