#pragma once
// The cross-promotion prompt of the maker's earlier game. Its interact button opens the store
// page named in the app configuration (http and https addresses only) before it raises
// OnInteractPressed and clears.
#include <string>

#include "ui/store/abstract_prompt_cross_promo_controller.hpp"

namespace kvo::zeph {

class PromptCrossPromoKRELLController : public AbstractPromptCrossPromoController {
public:
    static constexpr const char* CONTENT_TEMPLATE_ID = "PromptCrossPromoKRELL_VProc.template";

    PromptCrossPromoKRELLController();
    ~PromptCrossPromoKRELLController() override;

    // The configured store page; empty without app data.
    static std::string StorePageURL();

protected:
    void HandleOnInteractPressed() override;
};

}  // namespace kvo::zeph
