#include "app/commands/init_iap_command.hpp"

#include <memory>

#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "ui/store/iap_manager.hpp"

namespace kvo::zeph {

void InitIAPCommand::ExecuteActual() {
    platform::log::info("IAP COMMAND START");
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        // A manager made by an earlier run of this step is let go.
        if (app->IAPManager) app->IAPManager->Dispose();
        app->IAPManager = std::make_shared<IAPManager>();
        app->IAPManager->Init();
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
