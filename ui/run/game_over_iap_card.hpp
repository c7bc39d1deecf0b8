#pragma once
// The offer card of one in-app product, shown after a run or inside a dialog. It raises
// OnOfferPurchased when its store cell reports the offer bought.
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class GameOverIAPCard : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "GameOverIAPCard_VProc.template";

    // Set in the card's template.
    platform::Ref<platform::ui::Text> m_HeaderText;
    platform::Ref<platform::ui::CanvasGroup> m_CardGroup;

    platform::Event<> OnOfferPurchased;

    // Shows the card fully visible on its own, with the header, for the product.
    void ShowStandalone(const std::string& header, const std::string& productID);

    const std::string& ProductID() const { return m_ProductID; }

protected:
    void DisposeSelf() override;

private:
    std::string m_ProductID;
};

}  // namespace kvo::zeph
