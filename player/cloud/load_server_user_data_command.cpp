/*
 * Fetches the record and its version in one request, decodes both and publishes them together.
 * Decoding fills local variables first; the members and the shared SaveManager flag change only
 * after both entries are understood. A failure is logged and still completes the command, so the
 * parent has to ask ReachedService whether the empty result means "no record" or "no answer".
 */
#include "player/cloud/load_server_user_data_command.hpp"

#include <exception>

#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void LoadServerUserDataCommand::ExecuteActual() {
    if (!CheckIsConnected()) return;
    DoExecuteActial();
}

void LoadServerUserDataCommand::DoExecuteActial() {
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    auto load = EngineServicesAPI::LoadFromCloud(
        std::set<std::string>{ServerConstants::KEY_USER_DATA_VERSION, ServerConstants::KEY_USER_DATA});
    load.then([this, weak](const platform::Result<EngineServicesAPI::CloudItems>& items) {
        auto self = weak.lock();
        if (!self || IsDisposed()) return;
        if (!items.ok()) {
            LogError("Failed to deserialize UserData returned from server: " + items.error().message);
            CompleteOnce();
            return;
        }
        Log("Load User Data from Server");
        // Either key may be absent from the answer and then keeps its default: a cloud copy
        // holding only version 7 ends as an empty payload with version 7.
        std::string payload;
        uint32_t version = 0;
        // Leaving from inside this loop keeps half-read data out of the members: if the version
        // decodes but the text does not, the version is dropped along with it.
        for (const auto& [key, item] : items.value()) {
            if (key == ServerConstants::KEY_USER_DATA_VERSION) {
                auto number = item.value.asUInt32();
                if (!number.ok()) {
                    LogError("Failed to deserialize UserData returned from server: " +
                             number.error().message);
                    CompleteOnce();
                    return;
                }
                version = number.value();
            } else if (key == ServerConstants::KEY_USER_DATA) {
                auto text = item.value.asString();
                if (!text.ok()) {
                    LogError("Failed to deserialize UserData returned from server: " + text.error().message);
                    CompleteOnce();
                    return;
                }
                payload = text.value();
            }
        }
        // Set for an empty cloud too, since that is also a completed read.
        // LogoutCurrentUserCommand starts no sync before signing out while this flag is false.
        SaveManager::INITIAL_SERVER_PULL = true;
        m_ReachedService = true;
        m_ServerUserDataPayload = payload;
        m_ServerUserDataVersion = version;
        // An empty payload counts as no record, whatever the version says, and is not stored from
        // here.
        if (payload.empty()) {
            Log("No server User Data found");
        } else {
            PlayerHost* app = PlayerHost::Current();
            if (app && app->DataManager) app->DataManager->StoreServerData("", payload, version);
            Log("Load User Data Successful");
        }
        CompleteOnce();
    });
}

}  // namespace kvo::zeph
