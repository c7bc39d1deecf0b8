/*
 * Runs the steps after a sign-in one at a time, each started by the completion of the one before.
 * With a record installed, the path is local load, cloud load, wait for the resolution gate,
 * resolution, gifts, anonymity check. Without one, the chain waits for a settled record and joins
 * that path at the gifts. A step that throws is logged and the chain moves on, so it still reaches
 * its end. m_Current holds the running step so that disposing the chain stops it too.
 */
#include "player/cloud/detail/sign_in_chain.hpp"

#include <exception>

#include "framework/commands/wait_on_flag_command.hpp"
#include "platform/core/log.hpp"
#include "player/cloud/check_server_user_gifts_command.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/load_server_user_data_command.hpp"
#include "player/cloud/resolve_user_data_command.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/persistence/load_local_user_data_command.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph::detail {

namespace {
constexpr const char* kPrefix = "[ENGINE SERVICES] - ";

// An installed record alone is not enough, because a running resolution may still replace it.
bool HasSettledRecord() {
    PlayerHost* app = PlayerHost::Current();
    return app && app->UserDataIsInitialized() && !SaveManager::RESOLVE_IN_PROGRESS;
}
}  // namespace

void SignInChain::ExecuteActual() {
    PlayerHost* app = PlayerHost::Current();
    if (!app) {
        CompleteCommand();
        return;
    }
    // Before the start-up has installed a record, its own load and resolution are still to come.
    if (!app->UserDataIsInitialized()) {
        WaitForStartUpRecord();
        return;
    }
    LoadLocalUserData();
}

// Starts one step and names the method that follows it. The listener is added before Execute
// because a step may complete inside that call. The command parameter keeps the step alive for the
// whole call, even when next has already put another step into m_Current.
void SignInChain::Then(std::shared_ptr<velmo::ICommand> command, void (SignInChain::*next)()) {
    m_Current = command;
    command->OnComplete.add(
        [this, next](void*, const velmo::EventArgs&) {
            if (IsDisposed()) return;
            (this->*next)();
        },
        this);
    try {
        command->Execute();
    } catch (const std::exception& e) {
        platform::log::error(std::string(kPrefix) + "A sign-in step failed: " + e.what());
        // A step that reached COMPLETE is left to its listener; calling next here as well would
        // run the rest of the chain twice.
        if (!IsDisposed() && command->State() != velmo::CommandStateEnum::COMPLETE) (this->*next)();
    }
}

void SignInChain::LoadLocalUserData() {
    auto load = std::make_shared<LoadLocalUserDataCommand>();
    load->WillDisposeOnComplete = false;
    m_Current = load;
    load->OnComplete.add(
        [this](void*, const velmo::EventArgs&) {
            if (IsDisposed()) return;
            // The installed record is newer than any file, so the resolution compares it, not
            // the bytes read at start.
            PlayerHost* app = PlayerHost::Current();
            if (app && app->DataManager && app->UserDataIsInitialized()) {
                try {
                    // The bytes are copied into a new buffer that DataManager can share. If the
                    // record cannot produce them, DataManager keeps the payload it already has and
                    // the chain goes on with that.
                    auto bytes = app->UserData()->GetEncryptedLocalPayload();
                    app->DataManager->SetLocalUserDataPayload(
                        std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
                } catch (const std::exception& e) {
                    platform::log::error(std::string(kPrefix) +
                                         "Could not take the installed record: " + e.what());
                }
            }
            LoadServerUserData();
        },
        this);
    try {
        load->Execute();
    } catch (const std::exception& e) {
        platform::log::error(std::string(kPrefix) + "Loading the local save failed: " + e.what());
        LoadServerUserData();
    }
}

void SignInChain::LoadServerUserData() {
    Then(std::make_shared<LoadServerUserDataCommand>(), &SignInChain::WaitForResolutionGate);
}

// Comes after the cloud load because another resolution may have started while that load was
// running. Resolving begins as soon as the flag is clear.
void SignInChain::WaitForResolutionGate() {
    Then(std::make_shared<velmo::WaitOnFlagCommand>([] { return !SaveManager::RESOLVE_IN_PROGRESS; }),
         &SignInChain::ResolveUserData);
}

void SignInChain::ResolveUserData() {
    m_RanResolution = true;
    Then(std::make_shared<ResolveUserDataCommand>(), &SignInChain::CheckServerUserGifts);
}

// Leaves m_RanResolution false, which tells the owner that this chain did not resolve anything
// itself.
void SignInChain::WaitForStartUpRecord() {
    Then(std::make_shared<velmo::WaitOnFlagCommand>(HasSettledRecord), &SignInChain::CheckServerUserGifts);
}

void SignInChain::CheckServerUserGifts() {
    Then(std::make_shared<CheckServerUserGiftsCommand>(), &SignInChain::CheckAnonymity);
}

// The gifts step has finished, so there is no step left for DisposeSelf to stop. The weak pointer
// guards the lookup's reply instead.
void SignInChain::CheckAnonymity() {
    m_Current = nullptr;
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    EngineServicesAPI::IsPlayerAnonymousAsync([this, weak](bool anonymous) {
        auto self = weak.lock();
        if (!self || IsDisposed()) return;
        PlayerHost* app = PlayerHost::Current();
        // A failed lookup is reported as anonymous, so the record is marked only on a definite
        // answer. For example, a player with one linked identity gives false and is marked, while
        // a network error gives true and leaves the record as it was.
        if (!anonymous && app && app->UserDataIsInitialized() && app->DataManager) {
            auto record = app->UserData();
            record->SetEngineUserId(app->DataManager->LoggedInEngineServicesID());
            record->SetIsUpgradedAccount(true);
        }
        CompleteCommand();
    });
}

void SignInChain::DisposeSelf() {
    if (m_Current) {
        m_Current->Dispose();
        m_Current = nullptr;
    }
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph::detail
