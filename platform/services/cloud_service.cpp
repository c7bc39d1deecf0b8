#include "platform/services/cloud_service.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/services/detail/json_file.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

using namespace cloud_errors;
using detail::deliver;

namespace {

Error notInitialized() {
    return Error{ErrorKind::Other, kNotInitialized, "cloud services are not initialized"};
}
Error notSignedIn() {
    return Error{ErrorKind::Authentication, kNoActiveSession, "the player is not signed in"};
}
Error emptyToken() {
    return Error{ErrorKind::Authentication, kInvalidParameters, "the account token is empty"};
}

template <typename T>
Result<T> failed(const Result<void>& r) {
    return Result<T>(r.error());
}

}  // namespace

CloudService::CloudService(ServicesSystem& system, std::string sessionPath, std::string cloudRoot)
    : core_(system, {"initialize", "signInAnonymous", "signInWithAccountToken", "linkAccountToken",
                     "playerInfo", "signOut", "accountSignIn", "save", "load", "loadAll"}),
      backend_(system.files(), std::move(cloudRoot)),
      sessionPath_(std::move(sessionPath)) {}

Result<void> CloudService::requireSignedIn() const {
    if (!initialized_) return notInitialized();
    if (!signedIn_) return notSignedIn();
    return {};
}

bool CloudService::hasCachedSession() const {
    return core_.system().files().exists(sessionPath_);
}

std::string CloudService::newId(size_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    RandomGenerator& ids = core_.system().engine().identityRandom();
    std::string id;
    for (size_t i = 0; i < length; ++i) id += kAlphabet[ids.range(0, 62)];
    return id;
}

void CloudService::dropSession() {
    (void)core_.system().files().deleteFile(sessionPath_);
}

Result<void> CloudService::signInAs(const std::string& playerId) {
    auto ids = backend_.identities(playerId);
    if (!ids.ok()) return ids.error();
    nlohmann::ordered_json session{{"playerId", playerId}, {"sessionToken", newGuid()}};
    if (auto w = detail::writeJsonFile(core_.system().files(), sessionPath_, session); !w.ok())
        return w.error();
    signedIn_ = true;
    playerId_ = playerId;
    identities_ = ids.value();
    detail::raiseGuarded(signedIn);
    return {};
}

Task<void> CloudService::initialize(const std::string& environment) {
    return deliver<void>(core_, "initialize", environment, false, [this, environment]() -> Result<void> {
        initialized_ = true;
        environment_ = environment;
        return {};
    });
}

Task<void> CloudService::signInAnonymous() {
    return deliver<void>(
        core_, "signInAnonymous", "", true,
        [this]() -> Result<void> {
            if (!initialized_) return notInitialized();
            if (signedIn_)
                return Error{ErrorKind::Authentication, kInvalidUserState, "the player is already signed in"};
            io::FileSystem& files = core_.system().files();
            if (detail::anythingAt(sessionPath_)) {
                // A session that cannot be read names no player; making a new one here would
                // orphan the device's account, so the sign-in fails and says why.
                auto cached = detail::readJsonFile(files, sessionPath_);
                std::string id = detail::textMember(cached, "playerId");
                if (id.empty()) {
                    const std::string aside = detail::setAside(files, sessionPath_);
                    log::error("[Platform Services] - Cloud session unreadable, no new player made: " +
                               (cached.ok() ? "wrong shape: " + sessionPath_ : cached.error().message) +
                               (aside.empty() ? std::string(" (could not be set aside)")
                                              : " (kept as " + aside + ")"));
                    return Error{ErrorKind::Authentication, kInvalidSessionToken,
                                 "the cached session is unreadable"};
                }
                auto exists = backend_.playerExists(id);
                if (!exists.ok()) return exists.error();
                if (!exists.value()) {
                    dropSession();
                    return Error{ErrorKind::Authentication, kInvalidSessionToken,
                                 "the cached session is no longer valid"};
                }
                return signInAs(id);
            }
            std::string id = newId(28);
            if (auto made = backend_.createPlayer(id, {}); !made.ok()) return made;
            return signInAs(id);
        },
        [this](const Error& e) { detail::raiseGuarded(signInFailed, e); });
}

Task<void> CloudService::signInWithAccountToken(const std::string& token) {
    return deliver<void>(
        core_, "signInWithAccountToken", token, true,
        [this, token]() -> Result<void> {
            if (!initialized_) return notInitialized();
            if (token.empty()) return emptyToken();
            if (signedIn_)
                return Error{ErrorKind::Authentication, kInvalidUserState, "the player is already signed in"};
            auto owner = backend_.playerWithIdentity(token);
            if (!owner.ok()) return owner.error();
            if (owner.value()) return signInAs(*owner.value());
            std::string id = newId(28);
            if (auto made = backend_.createPlayer(id, {{kAccountIdentityType, token}}); !made.ok())
                return made;
            return signInAs(id);
        },
        [this](const Error& e) { detail::raiseGuarded(signInFailed, e); });
}

Task<void> CloudService::linkAccountToken(const std::string& token) {
    return deliver<void>(core_, "linkAccountToken", token, true, [this, token]() -> Result<void> {
        if (auto r = requireSignedIn(); !r.ok()) return r;
        if (token.empty()) return emptyToken();
        auto owner = backend_.playerWithIdentity(token);
        if (!owner.ok()) return owner.error();
        if (owner.value() && *owner.value() != playerId_) {
            return Error{ErrorKind::Authentication, kAccountAlreadyLinked,
                         "the account is already linked to another player"};
        }
        if (!owner.value()) {
            if (auto added = backend_.addIdentity(playerId_, {kAccountIdentityType, token}); !added.ok())
                return added;
        }
        auto ids = backend_.identities(playerId_);
        if (!ids.ok()) return ids.error();
        identities_ = ids.value();
        return {};
    });
}

Task<PlayerInfo> CloudService::playerInfo() {
    return deliver<PlayerInfo>(core_, "playerInfo", "", true, [this]() -> Result<PlayerInfo> {
        if (auto r = requireSignedIn(); !r.ok()) return failed<PlayerInfo>(r);
        auto ids = backend_.identities(playerId_);
        if (!ids.ok()) return ids.error();
        identities_ = ids.value();
        return PlayerInfo{playerId_, identities_};
    });
}

Task<void> CloudService::signOut(bool clearCredentials) {
    return deliver<void>(core_, "signOut", clearCredentials ? "clearCredentials" : "", false,
                         [this, clearCredentials]() -> Result<void> {
                             bool was = signedIn_;
                             signedIn_ = false;
                             playerId_.clear();
                             identities_.clear();
                             if (clearCredentials) dropSession();
                             if (was) detail::raiseGuarded(signedOut);
                             return {};
                         });
}

Task<void> CloudService::accountSignIn() {
    TaskSource<void> source;
    auto plan = core_.plan("accountSignIn", "", true);
    if (plan.hang) return source.task();
    core_.later(plan.latency, [this, source, plan] {
        if (plan.error) {
            source.fail(*plan.error);
            return;
        }
        std::string token = nextAccountToken_.empty() ? "account-" + newId(20) : nextAccountToken_;
        nextAccountToken_.clear();
        accountSignedIn_ = true;
        source.succeed();
        detail::raiseGuarded(accountSignedIn, token);
    });
    return source.task();
}

void CloudService::accountSignOut() {
    core_.log().add("accountSignOut");
    accountSignedIn_ = false;
}

Task<std::map<std::string, std::string>> CloudService::save(
    const std::map<std::string, CloudValue>& entries) {
    using Reply = std::map<std::string, std::string>;
    std::string keys;
    for (const auto& [key, value] : entries) keys += (keys.empty() ? "" : ",") + key;
    return deliver<Reply>(core_, "save", keys, true, [this, entries]() -> Result<Reply> {
        if (auto r = requireSignedIn(); !r.ok()) return failed<Reply>(r);
        return backend_.save(playerId_, entries);
    });
}

Task<std::map<std::string, CloudItem>> CloudService::load(const std::set<std::string>& keys) {
    using Items = std::map<std::string, CloudItem>;
    std::string list;
    for (const auto& key : keys) list += (list.empty() ? "" : ",") + key;
    return deliver<Items>(core_, "load", list, true, [this, keys]() -> Result<Items> {
        if (auto r = requireSignedIn(); !r.ok()) return failed<Items>(r);
        return backend_.load(playerId_, keys, false);
    });
}

Task<std::map<std::string, CloudItem>> CloudService::loadAll() {
    using Items = std::map<std::string, CloudItem>;
    return deliver<Items>(core_, "loadAll", "", true, [this]() -> Result<Items> {
        if (auto r = requireSignedIn(); !r.ok()) return failed<Items>(r);
        return backend_.load(playerId_, {}, true);
    });
}

void CloudService::onApplicationRestart() {
    signedIn_ = false;
    playerId_.clear();
    identities_.clear();
    accountSignedIn_ = false;
    signedIn.clear();
    signedOut.clear();
    expired.clear();
    signInFailed.clear();
    accountSignedIn.clear();
}

}  // namespace platform::services
