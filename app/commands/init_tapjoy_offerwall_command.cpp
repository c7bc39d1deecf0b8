#include "app/commands/init_tapjoy_offerwall_command.hpp"

#include <memory>

#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "player/offerwall/tapjoy_offerwall_manager.hpp"

namespace kvo::zeph {

void InitTapjoyOfferwallCommand::ExecuteActual() {
    platform::log::info("INIT TAPJOY OFFERWALL COMMAND");
    if (ZEPHApplication* app = ZEPHApplication::Instance()) {
        // A manager made by an earlier run of this step is let go.
        if (app->TapjoyOfferwallManager) app->TapjoyOfferwallManager->Dispose();
        app->TapjoyOfferwallManager = std::make_shared<TapjoyOfferwallManager>();
        app->TapjoyOfferwallManager->Init();
    }
    CompleteCommand();
}

}  // namespace kvo::zeph
