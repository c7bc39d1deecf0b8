/*
 * Finds the store page through the application's configuration and opens it in the browser when
 * the prompt's button is pressed. An address that fails the web check is logged instead.
 */
#include "ui/store/prompt_cross_promo_krell_controller.hpp"

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

PromptCrossPromoKRELLController::PromptCrossPromoKRELLController()
    : AbstractPromptCrossPromoController(CONTENT_TEMPLATE_ID) {}

PromptCrossPromoKRELLController::~PromptCrossPromoKRELLController() = default;

std::string PromptCrossPromoKRELLController::StorePageURL() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return {};
    // Application, app data and configuration are tested in turn; a gap in the chain gives an
    // empty string.
    std::shared_ptr<AppData> appData = app->AppData();
    if (!appData || !appData->Config) return {};
    return appData->Config->AppStoreURL();
}

void PromptCrossPromoKRELLController::HandleOnInteractPressed() {
    const std::string url = StorePageURL();
    if (platform::services::Browser::isWebAddress(url))
        platform::services::browser().open(url);
    else
        platform::log::warning("[PromptCrossPromoKRELL] - Not a web address, the store page stays closed: " +
                               url);
    // Runs whether or not a page was opened, so a bad address doesn't keep the prompt from
    // completing.
    AbstractPromptCrossPromoController::HandleOnInteractPressed();
}

}  // namespace kvo::zeph
