/*
 * Fills the holder in groups: each store call replaces its whole group, and the strings and byte
 * pointers are moved in.
 */
#include "player/persistence/data_manager.hpp"

#include "player/cloud/engine_services_api.hpp"

namespace kvo::zeph {

// Only the shared pointers change hands, not the bytes; a null one is stored as it is and replaces
// an earlier payload.
void DataManager::StoreLocalData(ByteArray localAppData, ByteArray localUserData) {
    m_LocalAppDataPayload = std::move(localAppData);
    m_LocalUserDataPayload = std::move(localUserData);
}

void DataManager::StoreServerData(std::string serverAppData, std::string serverUserData,
                                  uint32_t serverUserVersion) {
    m_ServerAppDataPayload = std::move(serverAppData);
    m_ServerUserDataPayload = std::move(serverUserData);
    m_ServerUserDataVersion = serverUserVersion;
}

void DataManager::LoginToEngineServices(const std::string& playerId, std::string email,
                                        platform::base::DateTime firstLogin) {
    (void)playerId;
    m_LoggedInEmail = std::move(email);
    m_FirstLogin = firstLogin;
}

// Asking the service each time means no stored id can go stale.
std::string DataManager::LoggedInEngineServicesID() const {
    return EngineServicesAPI::GetUserId();
}

}  // namespace kvo::zeph
