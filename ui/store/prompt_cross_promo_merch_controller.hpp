#pragma once
// The merchandise cross-promotion prompt. Its interact button opens the merchandise shop page
// named in the app configuration (http and https addresses only) before it raises
// OnInteractPressed and clears.
#include <string>

#include "ui/store/abstract_prompt_cross_promo_controller.hpp"

namespace kvo::zeph {

class PromptCrossPromoMerchController : public AbstractPromptCrossPromoController {
public:
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptCrossPromoMerch_VProc.template";

    PromptCrossPromoMerchController();
    ~PromptCrossPromoMerchController() override;

    // The configured shop page; empty without app data.
    static std::string ShopPageURL();

protected:
    void HandleOnInteractPressed() override;
};

}  // namespace kvo::zeph
