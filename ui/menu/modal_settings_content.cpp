/*
 * Copies the player's engine user id to the system clipboard, looking it up through the
 * application singleton.
 */
#include "ui/menu/modal_settings_content.hpp"

#include "app/zeph_application.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

void ModalSettingsContent::CopyUserId() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The instance is tested first because UserDataIsInitialized is called on it.
    std::shared_ptr<UserData> userData = app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
    platform::services::system().clipboard().setText(userData ? userData->EngineUserId().value_or("") : "");
}

}  // namespace kvo::zeph
