/*
 * Connects the game to the cloud service: initialisation, anonymous and account sign-in, linking
 * and sign-out. Initialize starts the service, subscribes to its events and signs in; other
 * operations pass through AfterInitialize so that they never run ahead of it. An account token
 * arrives as an event and either links the signed-in player or signs in with the account. Each
 * completed sign-in starts a SignInChain, held by RunningCommands. Account errors and a switch to
 * another account end in a restart of the game, with SaveManager::PAUSE_SYNC set when they begin
 * and cleared by the next sign-in.
 */
#include "player/cloud/engine_services_api.hpp"

#include <exception>
#include <utility>

#include "framework/commands/sequential_command.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/services/cloud_errors.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/cloud/detail/after_initialize.hpp"
#include "player/cloud/detail/running_commands.hpp"
#include "player/cloud/detail/sign_in_chain.hpp"
#include "player/cloud/sync_user_data_command.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace cloud_errors = platform::services::cloud_errors;
using platform::Error;
using platform::ErrorKind;
using platform::Result;
using platform::Task;
using platform::TaskSource;

namespace {

// The cloud service's own initialisation, without the sign-in that follows it; operations that
// arrive while it runs wait for it.
std::optional<Task<void>> s_ServicesReady;

EngineServicesAPI::AccountStatusUpdate& AccountStatusEvent() {
    static EngineServicesAPI::AccountStatusUpdate event;
    return event;
}

// Code 1 with the message "timeout" becomes "(1) timeout".
std::string Describe(const Error& error) {
    return "(" + std::to_string(error.code) + ") " + error.message;
}

PlayerHost* App() {
    return PlayerHost::Current();
}

void AppWillReset() {
    if (PlayerHost* app = App(); app && app->m_TrackingManager) app->m_TrackingManager->AppWillReset();
}

}  // namespace

// Waiting on s_ServicesReady rather than on the full Initialize task matters: SignIn is itself
// part of Initialize and comes through here, so waiting for the full task would make it wait for
// itself. After a failed initialisation each later call receives the stored error at once, because
// the service is not started again.
void detail::AfterInitialize(std::function<void(const Result<void>&)> next) {
    if (!EngineServicesAPI::Initialized()) {
        EngineServicesAPI::Initialize().then(std::move(next));
    } else if (s_ServicesReady && !s_ServicesReady->isDone()) {
        s_ServicesReady->then(std::move(next));
    } else if (s_ServicesReady && s_ServicesReady->isFaulted()) {
        next(s_ServicesReady->result());
    } else {
        next(Result<void>());
    }
}

// Puts the static state back to its starting values. With _initialized false the next operation
// initialises again, and dropping s_ServicesReady keeps it from seeing the earlier result.
struct EngineServicesAPIReset {
    static void Run() {
        EngineServicesAPI::_initialized = false;
        EngineServicesAPI::_pendingLink = false;
        EngineServicesAPI::_signOutOnComplete = nullptr;
        EngineServicesAPI::_skipPullServerData = false;
        s_ServicesReady.reset();
        AccountStatusEvent().clear();
    }
};

PLATFORM_RESET_HOOK(zephEngineServicesAPI) {
    EngineServicesAPIReset::Run();
}

platform::services::CloudService& EngineServicesAPI::Cloud() {
    return platform::services::cloud();
}

EngineServicesAPI::AccountStatusUpdate& EngineServicesAPI::OnAccountStatusUpdate() {
    return AccountStatusEvent();
}

Task<void> EngineServicesAPI::Initialize() {
    if (_initialized) return Task<void>::completed(Result<void>());
    // Set before the service answers, so a second call cannot start it again. That second call
    // gets a completed task even while the first is still running, which is why operations wait
    // through AfterInitialize and not through this return value.
    _initialized = true;
    TaskSource<void> done;
    const bool production = PlayerHost::Environment() == EnvironmentType::PROD;
    Task<void> ready = Cloud().initialize(production ? "production" : "development");
    s_ServicesReady = ready;
    ready.then([done](const Result<void>& result) {
        if (!result.ok()) {
            platform::log::error("[ENGINE SERVICES] - Initialisation failed: " + Describe(result.error()));
            done.complete(result);
            return;
        }
        platform::services::CloudService& cloud = Cloud();
        // The handlers are added before SignIn, otherwise the signedIn event of this first sign-in
        // would be missed and no SignInChain would follow it.
        cloud.accountSignedIn.add([](const std::string& token) { SignInWithEngineAuth(token); });
        cloud.signedIn.add([] { OnSignedIn(); });
        cloud.expired.add([] { OnTokenExpired(); });
        cloud.signedOut.add([] { OnSignedOut(); });
        SignIn().then([done](const Result<void>& signIn) { done.complete(signIn); });
    });
    return done.task();
}

// Success means that the attempt is over, not that a player is signed in: an unavailable service
// and a refused sign-in also succeed. Only a failed initialisation is passed on as an error.
Task<void> EngineServicesAPI::SignIn() {
    TaskSource<void> done;
    auto body = [done](const Result<void>& init) {
        if (!init.ok()) {
            done.complete(init);
            return;
        }
        platform::services::CloudService& cloud = Cloud();
        if (cloud.isServiceUnavailable() || cloud.isSignedIn()) {
            done.succeed();
            return;
        }
        // Read from the local save because no player is signed in yet. A missing, empty or
        // unreadable save leaves it false, and the player takes the anonymous path.
        bool upgraded = false;
        if (PlayerHost* app = App(); app && app->DataManager) {
            const auto& payload = app->DataManager->LocalUserDataPayload();
            if (payload && !payload->empty()) {
                try {
                    if (auto local = UserData::DecryptFromLocalPayload(*payload, false))
                        upgraded = local->IsUpgradedAccount();
                } catch (const std::exception& e) {
                    platform::log::warning(
                        std::string("[ENGINE SERVICES] - Could not read the local save: ") + e.what());
                }
            }
        }
        // Three cases follow. Upgraded without a cached session goes straight to the account
        // sign-in. Upgraded with one tries signInAnonymous first, and turns to the account only if
        // that is refused and the session is gone afterwards. A player who is not upgraded gets
        // the anonymous attempt alone.
        if (upgraded && !cloud.hasCachedSession()) {
            StartPlayerAccountsSignInAsync().then([done](const Result<void>&) { done.succeed(); });
            return;
        }
        // A refused anonymous sign-in is not an error here: the caller checks IsSignedIn. An
        // unreadable session is set aside by the refusal; an upgraded player then signs in with
        // the account, never into a new anonymous player.
        cloud.signInAnonymous().then([done, upgraded](const Result<void>& signIn) {
            if (!signIn.ok() && upgraded && !Cloud().isSignedIn() && !Cloud().hasCachedSession()) {
                StartPlayerAccountsSignInAsync().then([done](const Result<void>&) { done.succeed(); });
                return;
            }
            done.succeed();
        });
    };
    if (!_initialized) {
        // Initialize signs in itself; the check in body then finds the player signed in.
        Initialize().then(body);
    } else {
        detail::AfterInitialize(body);
    }
    return done.task();
}

bool EngineServicesAPI::IsSignedIn() {
    return Cloud().isSignedIn();
}

std::string EngineServicesAPI::GetUserId() {
    return Cloud().playerId();
}

// Reports the answer twice, first to the callback and then through the task. Whenever the answer
// is unknown, because nobody is signed in or the lookup failed, it is true, so callers do not
// treat a player as linked by mistake.
Task<bool> EngineServicesAPI::IsPlayerAnonymousAsync(std::function<void(bool)> onComplete) {
    TaskSource<bool> done;
    auto finish = [done, onComplete](bool anonymous) {
        if (onComplete) {
            // An exception from the callback is caught here so that the task still completes.
            try {
                onComplete(anonymous);
            } catch (const std::exception& e) {
                platform::log::error(std::string("[ENGINE SERVICES] - Anonymity callback failed: ") +
                                     e.what());
            }
        }
        done.succeed(anonymous);
    };
    if (!IsSignedIn()) {
        platform::log::warning("Player is not signed in.");
        finish(true);
        return done.task();
    }
    Cloud().playerInfo().then([finish](const Result<platform::services::PlayerInfo>& info) {
        if (!info.ok()) {
            if (info.error().kind == ErrorKind::Authentication)
                platform::log::warning("Authentication error: " + info.error().message);
            finish(true);
            return;
        }
        // Linked accounts appear as identities: an empty list means anonymous, one entry is enough
        // for false.
        finish(info.value().identities.empty());
    });
    return done.task();
}

Task<void> EngineServicesAPI::LinkAnonymousAccountToEngine() {
    _pendingLink = true;
    return StartPlayerAccountsSignInAsync();
}

namespace {

// Account errors restart the game; a request that did not get through (code 1) is only logged.
bool IsLogOnly(const Error& error) {
    return error.kind == ErrorKind::Request && error.code == cloud_errors::kRequestLogOnly;
}

}  // namespace

// Opens the account sign-in. Its task fails only when initialisation failed; an account error is
// dealt with here, by a log entry or a restart, and the task then succeeds. Callers therefore
// cannot tell from the task whether the player signed in.
Task<void> EngineServicesAPI::StartPlayerAccountsSignInAsync() {
    TaskSource<void> done;
    detail::AfterInitialize([done](const Result<void>& init) {
        if (!init.ok()) {
            done.fail(init.error());
            return;
        }
        Cloud().accountSignIn().then([done](const Result<void>& result) {
            if (!result.ok()) {
                platform::log::exception("[ENGINE SERVICES] - Account sign-in failed: " +
                                         Describe(result.error()));
                if (!IsLogOnly(result.error())) OnAccountError();
            }
            done.succeed();
        });
    });
    return done.task();
}

// Chooses between linking and signing in after the services are ready, since only then is
// IsSignedIn meaningful. With a player signed in, the token is attached to that player; with none,
// it signs in the account's own player. The token is captured by value because the choice may be
// made after the caller's string is gone.
Task<void> EngineServicesAPI::SignInWithEngineAuth(const std::string& accessToken) {
    TaskSource<void> done;
    detail::AfterInitialize([done, accessToken](const Result<void>& init) {
        if (!init.ok()) {
            done.fail(init.error());
            return;
        }
        Task<void> next =
            IsSignedIn() ? LinkWithEngineAsync(accessToken) : SignInWithEngineAsync(accessToken);
        next.then([done](const Result<void>& result) { done.complete(result); });
    });
    return done.task();
}

Task<void> EngineServicesAPI::SignInWithEngineAsync(const std::string& accessToken) {
    TaskSource<void> done;
    Cloud().signInWithAccountToken(accessToken).then([done](const Result<void>& result) {
        if (result.ok()) {
            platform::log::info("SignIn is successful.");
        } else {
            platform::log::exception("[ENGINE SERVICES] - Account sign-in failed: " +
                                     Describe(result.error()));
            if (!IsLogOnly(result.error())) OnAccountError();
        }
        done.succeed();
    });
    return done.task();
}

// Attaches the account to the current player. Three outcomes are handled: a link, which marks the
// record and starts a sync; an account that already belongs to another player, which leads to a
// switch to that player; and other errors, which are logged and restart the game unless they are
// log-only.
Task<void> EngineServicesAPI::LinkWithEngineAsync(const std::string& accessToken) {
    TaskSource<void> done;
    Cloud().linkAccountToken(accessToken).then([done, accessToken](const Result<void>& result) {
        if (result.ok()) {
            platform::log::info("Link is successful.");
            PlayerHost* app = App();
            // Marked before the status event and the sync, so that listeners and the sync command
            // find the record already upgraded.
            if (app && app->UserDataIsInitialized()) app->UserData()->SetIsUpgradedAccount(true);
            platform::Event<>& statusEvent = OnAccountStatusUpdate();
            if (!statusEvent.empty()) statusEvent.raise();
            auto sequence = std::make_shared<velmo::SequentialCommand>();
            sequence->AppendCommand(std::make_shared<SyncUserDataCommand>());
            // The local pointer ends with this callback, so RunningCommands has to keep the
            // sequence alive.
            detail::RunningCommands::Run(sequence);
            done.succeed();
            return;
        }
        const Error& error = result.error();
        if (error.kind == ErrorKind::Authentication && error.code == cloud_errors::kAccountAlreadyLinked) {
            platform::log::warning("This user is already linked with another account. Logging in instead.");
            // The switch runs in order: sign out the current player, let OnSignedOut call
            // SigninThenRestart with the same token, then restart. The returned task completes
            // with the sign-out result and does not wait for the sign-in or the restart.
            SaveManager::PAUSE_SYNC = true;
            SignOutAsync([accessToken] { SigninThenRestart(accessToken); }, false)
                .then([done](const Result<void>& signOut) { done.complete(signOut); });
            return;
        }
        platform::log::exception("[ENGINE SERVICES] - Account link failed: " + Describe(error));
        if (!IsLogOnly(error)) OnAccountError();
        done.succeed();
    });
    return done.task();
}

// Restarts whether or not the sign-in succeeded, because the previous player has already been
// signed out. Analytics is reset first, while its manager is still there.
Task<void> EngineServicesAPI::SigninThenRestart(const std::string& accessToken) {
    TaskSource<void> done;
    SignInWithEngineAsync(accessToken).then([done](const Result<void>&) {
        AppWillReset();
        if (PlayerHost* app = App()) app->RestartAppDueToAccountChange();
        done.succeed();
    });
    return done.task();
}

// Sync is paused before the player goes away, and OnSignedIn lifts the pause.
Task<void> EngineServicesAPI::SignOutAsync(std::function<void()> onComplete, bool clearCredentials) {
    SaveManager::PAUSE_SYNC = true;
    // Stored before signOut is called, since the signedOut event may be raised during that call
    // and OnSignedOut reads it from here.
    _signOutOnComplete = std::move(onComplete);
    TaskSource<void> done;
    Cloud().signOut(clearCredentials).then([done](const Result<void>& result) {
        // Runs after a failed cloud sign-out too, so the account session is ended in both cases.
        Cloud().accountSignOut();
        done.complete(result);
    });
    return done.task();
}

// Reached for every kind of sign-in, anonymous or account. An exception from starting the chain is
// logged here and does not travel back into the cloud service's event.
void EngineServicesAPI::OnSignedIn() {
    SaveManager::PAUSE_SYNC = false;
    try {
        detail::RunningCommands::Run(std::make_shared<detail::SignInChain>());
    } catch (const std::exception& e) {
        platform::log::error(std::string("[ENGINE SERVICES] - The sign-in chain failed: ") + e.what());
    }
}

void EngineServicesAPI::OnSignedOut() {
    if (!_signOutOnComplete) return;
    // The callback stays stored; a copy runs so that it may replace it.
    auto callback = _signOutOnComplete;
    try {
        callback();
    } catch (const std::exception& e) {
        platform::log::error(std::string("[ENGINE SERVICES] - Sign-out callback failed: ") + e.what());
    }
}

// The task is not needed here: errors are handled inside the call, and a new token comes back
// through the accountSignedIn event.
void EngineServicesAPI::OnTokenExpired() {
    StartPlayerAccountsSignInAsync();
}

void EngineServicesAPI::OnSigninFailed() {}

// Pauses sync before the restart begins, so that the pause is in force while the game is being
// taken down.
void EngineServicesAPI::OnAccountError() {
    SaveManager::PAUSE_SYNC = true;
    AppWillReset();
    if (PlayerHost* app = App()) app->RestartAppDueToAccountChange();
}

}  // namespace kvo::zeph
