#include "app/commands/init_ads_command.hpp"

#include <memory>

#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "player/ads/ads_manager.hpp"

namespace kvo::zeph {

void InitAdsCommand::ExecuteActual() {
    platform::log::info("INIT Ads COMMAND");
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        // A manager made by an earlier run of this step is let go.
        if (app->AdsManager) app->AdsManager->Dispose();
        app->AdsManager = std::make_shared<AdsManager>();
        app->AdsManager->Init();
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
