/*
 * Looks up the shop address in the configuration at the moment of the press and hands it to the
 * browser if it passes the web check.
 */
#include "ui/store/prompt_cross_promo_merch_controller.hpp"

#include "app/app_data.hpp"
#include "app/config_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

PromptCrossPromoMerchController::PromptCrossPromoMerchController()
    : AbstractPromptCrossPromoController(CONTENT_TEMPLATE_ID) {}

PromptCrossPromoMerchController::~PromptCrossPromoMerchController() = default;

std::string PromptCrossPromoMerchController::ShopPageURL() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    // The && binds before the ?:, so both the app data and its configuration must exist before the
    // address is read; otherwise the result is empty.
    return appData && appData->Config ? appData->Config->MerchShopURL : std::string();
}

void PromptCrossPromoMerchController::HandleOnInteractPressed() {
    const std::string url = ShopPageURL();
    if (platform::services::Browser::isWebAddress(url))
        platform::services::browser().open(url);
    else
        platform::log::warning("[PromptCrossPromoMerch] - Not a web address, the shop page stays closed: " +
                               url);
    // The base handler follows on both branches, so the prompt still finishes after a rejected
    // address, which leaves just a warning in the log.
    AbstractPromptCrossPromoController::HandleOnInteractPressed();
}

}  // namespace kvo::zeph
