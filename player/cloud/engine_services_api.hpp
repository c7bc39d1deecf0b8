#pragma once
// The game's only door to the cloud services: initialisation, anonymous and account sign-in,
// account linking, sign-out and the player's key-value cloud save. Every completed sign-in
// reloads the cloud copy and resolves it against the local one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/task.hpp"
#include "platform/services/cloud_value.hpp"

namespace platform::services {
class CloudService;
}  // namespace platform::services

namespace kvo::zeph {

class EngineServicesAPI {
public:
    using AccountStatusUpdate = platform::Event<>;
    using CloudEntries = std::map<std::string, platform::services::CloudValue>;
    using CloudItems = std::map<std::string, platform::services::CloudItem>;
    using SaveReply = std::optional<std::map<std::string, std::string>>;

    EngineServicesAPI() = delete;

    static platform::Task<void> Initialize();
    static platform::Task<void> SignIn();
    static bool IsSignedIn();
    // Empty when no player is signed in.
    static std::string GetUserId();
    static platform::Task<bool> IsPlayerAnonymousAsync(std::function<void(bool)> onComplete);

    static platform::Task<SaveReply> SaveToCloud(const std::string& key, platform::services::CloudValue data);
    // Empty reply when no player could be signed in.
    static platform::Task<SaveReply> SaveToCloud(const CloudEntries& data);
    static platform::Task<CloudItems> LoadFromCloud(const std::set<std::string>& keys);
    static platform::Task<CloudItems> LoadAllFromCloud();
    // The entry's value, or defaultValue when the key is absent or of another kind.
    static platform::Task<std::string> LoadFromCloud(const std::string& key, const std::string& defaultValue);
    static platform::Task<uint32_t> LoadFromCloud(const std::string& key, uint32_t defaultValue);

    static platform::Task<void> LinkAnonymousAccountToEngine();
    static platform::Task<void> StartPlayerAccountsSignInAsync();
    static platform::Task<void> SignInWithEngineAsync(const std::string& accessToken);
    static platform::Task<void> LinkWithEngineAsync(const std::string& accessToken);
    static platform::Task<void> SigninThenRestart(const std::string& accessToken);
    static platform::Task<void> SignOutAsync(std::function<void()> onComplete, bool clearCredentials);

    // Raised after a successful account link.
    static AccountStatusUpdate& OnAccountStatusUpdate();

    // State, for the start-up and for tests.
    static bool Initialized() { return _initialized; }
    static bool PendingLink() { return _pendingLink; }

private:
    friend struct EngineServicesAPIReset;

    static platform::services::CloudService& Cloud();
    static platform::Task<void> SignInWithEngineAuth(const std::string& accessToken);
    static void OnSignedIn();
    static void OnSignedOut();
    static void OnTokenExpired();
    static void OnSigninFailed();
    static void OnAccountError();

    static inline bool _initialized = false;
    static inline bool _pendingLink = false;
    static inline std::function<void()> _signOutOnComplete;
    static inline bool _skipPullServerData = false;
};

}  // namespace kvo::zeph
