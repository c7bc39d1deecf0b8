#include "ui/run/game_over_iap_card.hpp"

#include "platform/core/object.hpp"

namespace kvo::zeph {

void GameOverIAPCard::ShowStandalone(const std::string& header, const std::string& productID) {
    m_ProductID = productID;
    if (m_HeaderText) m_HeaderText->setText(header);
    if (m_CardGroup) m_CardGroup->setAlpha(1.0f);
    sceneObject().setActive(true);
}

void GameOverIAPCard::DisposeSelf() {
    OnOfferPurchased.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
