#pragma once
// The cloud service stand-in: initialisation, anonymous sign-in with a cached session, sign-in
// and linking with a platform-account token, sign-out, the interactive account sign-in and the
// player's key-value cloud save. Results arrive as tasks and events in phase 1 of a later frame.
// The back end lives in <cloudRoot>/players.json, the device's session in
// dataRoot + "/cloud/session.json".
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/task.hpp"
#include "platform/core/trackable.hpp"
#include "platform/services/cloud_errors.hpp"
#include "platform/services/cloud_value.hpp"
#include "platform/services/detail/cloud_backend.hpp"
#include "platform/services/detail/service_core.hpp"

namespace platform::services {

class ServicesSystem;

struct PlayerInfo {
    std::string id;
    std::vector<CloudIdentity> identities;  // empty: an anonymous player
};

class CloudService : public Trackable {
public:
    // The identity type of platform-account tokens.
    static constexpr const char* kAccountIdentityType = "player-account";

    CloudService(ServicesSystem& system, std::string sessionPath, std::string cloudRoot);

    // Every other operation fails with an Other error until this has completed.
    Task<void> initialize(const std::string& environment);
    bool isInitialized() const { return initialized_; }
    const std::string& environment() const { return environment_; }
    // True before initialisation and while the control says so.
    bool isServiceUnavailable() const { return !initialized_ || unavailable_; }

    bool isSignedIn() const { return signedIn_; }
    // Empty when signed out.
    const std::string& playerId() const { return playerId_; }
    bool hasCachedSession() const;
    // Signs in as the cached session's player, or as a new anonymous player.
    Task<void> signInAnonymous();
    // Signs in as the player linked to the account (a new player when none is).
    Task<void> signInWithAccountToken(const std::string& token);
    // Links the account to the signed-in player; kAccountAlreadyLinked when another player holds it.
    Task<void> linkAccountToken(const std::string& token);
    // Known after sign-in and linking; empty for an anonymous player.
    const std::vector<CloudIdentity>& linkedIdentities() const { return identities_; }
    Task<PlayerInfo> playerInfo();
    // Raises signedOut when a player was signed in; clearCredentials forgets the cached session.
    Task<void> signOut(bool clearCredentials);

    // The platform account's interactive sign-in: the task completes when it went through, and
    // accountSignedIn then brings the account token.
    Task<void> accountSignIn();
    void accountSignOut();
    bool isAccountSignedIn() const { return accountSignedIn_; }

    // Replaces the given entries whole and leaves the others; the reply holds each key's new write lock.
    Task<std::map<std::string, std::string>> save(const std::map<std::string, CloudValue>& entries);
    // The stored entries among keys (missing keys are absent).
    Task<std::map<std::string, CloudItem>> load(const std::set<std::string>& keys);
    Task<std::map<std::string, CloudItem>> loadAll();

    Event<> signedIn;
    Event<> signedOut;
    Event<> expired;
    Event<const Error&> signInFailed;
    Event<const std::string&> accountSignedIn;

private:
    friend class CloudControl;
    friend class ServicesSystem;

    void onApplicationRestart();
    Result<void> requireSignedIn() const;
    Result<void> signInAs(const std::string& playerId);
    void dropSession();
    std::string newId(size_t length);

    detail::ServiceCore core_;
    detail::CloudBackend backend_;
    std::string sessionPath_;
    bool initialized_ = false;
    bool unavailable_ = false;
    std::string environment_;
    bool signedIn_ = false;
    std::string playerId_;
    std::vector<CloudIdentity> identities_;
    bool accountSignedIn_ = false;
    std::string nextAccountToken_;
};

}  // namespace platform::services
