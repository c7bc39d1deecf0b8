#pragma once
// Holds the raw payloads the start-up loads (local files, cloud record) and the login facts;
// the resolution reads them. Never cleared during the process.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/base/date_time.hpp"

namespace kvo::zeph {

class DataManager : public velmo::VAbstractDisposable {
public:
    // A file's bytes; null when the file could not be read.
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;

    DataManager() = default;
    ~DataManager() override = default;

    void StoreLocalData(ByteArray localAppData, ByteArray localUserData);
    void StoreServerData(std::string serverAppData, std::string serverUserData, uint32_t serverUserVersion);
    // Records the e-mail and the first-login time; the id is not stored.
    void LoginToEngineServices(const std::string& playerId, std::string email,
                               platform::base::DateTime firstLogin);

    const ByteArray& LocalAppDataPayload() const { return m_LocalAppDataPayload; }
    void SetLocalAppDataPayload(ByteArray value) { m_LocalAppDataPayload = std::move(value); }
    const ByteArray& LocalUserDataPayload() const { return m_LocalUserDataPayload; }
    void SetLocalUserDataPayload(ByteArray value) { m_LocalUserDataPayload = std::move(value); }
    const std::string& LoggedInEmail() const { return m_LoggedInEmail; }
    void SetLoggedInEmail(std::string value) { m_LoggedInEmail = std::move(value); }
    platform::base::DateTime FirstLogin() const { return m_FirstLogin; }
    void SetFirstLogin(platform::base::DateTime value) { m_FirstLogin = value; }
    const std::string& ServerAppDataPayload() const { return m_ServerAppDataPayload; }
    void SetServerAppDataPayload(std::string value) { m_ServerAppDataPayload = std::move(value); }
    const std::string& ServerUserDataPayload() const { return m_ServerUserDataPayload; }
    void SetServerUserDataPayload(std::string value) { m_ServerUserDataPayload = std::move(value); }
    uint32_t ServerUserDataVersion() const { return m_ServerUserDataVersion; }
    void SetServerUserDataVersion(uint32_t value) { m_ServerUserDataVersion = value; }
    // The signed-in player id of the cloud service, read from it each time; empty when not signed in.
    std::string LoggedInEngineServicesID() const;

protected:
    void DisposeSelf() override { velmo::VAbstractDisposable::DisposeSelf(); }

private:
    ByteArray m_LocalAppDataPayload;
    ByteArray m_LocalUserDataPayload;
    std::string m_LoggedInEmail;
    platform::base::DateTime m_FirstLogin;
    std::string m_ServerAppDataPayload;
    std::string m_ServerUserDataPayload;
    uint32_t m_ServerUserDataVersion = 0;
};

}  // namespace kvo::zeph
