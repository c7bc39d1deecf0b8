#pragma once
// The offer card of one in-app product around its store cell, shown after a run or on its own
// inside a dialog. It raises OnOfferPurchased when its store cell reports the offer bought.
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "ui/run/abstract_game_over_card.hpp"

namespace kvo::zeph {

class IAPStoreItemCell;

class GameOverIAPCard : public AbstractGameOverCard {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverIAPCard_VProc.template";
    static constexpr size_t MAX_CONTENT_LINES_WITH_DESCRIPTION = 2;
    static constexpr float PURCHASED_PROMO_ALPHA = 0.5f;

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_HeaderText;
    platform::Ref<platform::ui::Text> m_DescriptionText;
    platform::Ref<IAPStoreItemCell> m_IAPStoreItemCell;
    platform::Ref<platform::Object> m_PurchasedOverlay;
    platform::Ref<platform::ui::CanvasGroup> m_PromoGroup;
    // The card's own canvas group.
    platform::Ref<platform::ui::CanvasGroup> m_CardGroup;

    platform::Event<> OnOfferPurchased;

    void Init(std::shared_ptr<kvo::zeph::GameOverData> gameOverData) override;
    // Fills the card with the offer's display version (or its catalogue item).
    void ShowIAP(const std::string& productID);
    // Shows the card fully visible on its own, with the header, for the product; no intro runs.
    void ShowStandalone(const std::string& header, const std::string& productID);

    const std::string& ProductID() const { return m_ProductID; }

protected:
    platform::tween::Sequence BuildPopulateSequence() override;
    void DisposeSelf() override;

private:
    void HandleSpecialOfferPurchaseMade(IAPStoreItemCell* cell);
    void StopListeningToCell();

    std::string m_ProductID;
};

}  // namespace kvo::zeph
