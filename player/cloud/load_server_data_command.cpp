/*
 * Chains two asynchronous steps and reports both to the DataManager. The sign-in callback leads to
 * HandleSignInComplete, which either completes the command for local play or starts a child
 * command that reads the record. The child's completion leads to HandleLoadServerUserDataComplete,
 * which copies the result and completes. The DataManager is fetched once at the start and may be
 * null, so it is checked before each use.
 */
#include "player/cloud/load_server_data_command.hpp"

#include <exception>

#include "platform/base/date_time.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/load_server_user_data_command.hpp"
#include "player/persistence/data_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void LoadServerDataCommand::ExecuteActual() {
    PlayerHost* app = PlayerHost::Current();
    m_DataManager = app ? app->DataManager : nullptr;
    Log("Login to Engine Services");
    DoExecuteActual();
}

void LoadServerDataCommand::DoExecuteActual() {
    // The sign-in can finish after this command has been released, so the raw this is touched only
    // once the weak pointer locks. IsDisposed covers a command that is still alive but already
    // torn down.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    // A faulted sign-in counts as a refused one.
    EngineServicesAPI::SignIn().then([this, weak](const platform::Result<void>& result) {
        auto self = weak.lock();
        if (!self || IsDisposed()) return;
        if (!result.ok()) LogError("Signin faulted: " + result.error().message);
        HandleSignInComplete();
    });
}

void LoadServerDataCommand::HandleSignInComplete() {
    if (!EngineServicesAPI::IsSignedIn()) {
        Log("Signin failed, will have to play locally.");
        CompleteOnce();
        return;
    }
    if (m_DataManager)
        m_DataManager->LoginToEngineServices(EngineServicesAPI::GetUserId(), "",
                                             platform::base::DateTime::maxValue());
    if (!CheckIsConnected()) return;
    Log("Load User Server Data");
    m_LoadServerUserDataCommand = std::make_shared<LoadServerUserDataCommand>();
    // The completion handler still reads the payload, version and ReachedService from the child,
    // so the child must outlive its own completion; DisposeSelf disposes of it instead.
    m_LoadServerUserDataCommand->WillDisposeOnComplete = false;
    m_LoadServerUserDataCommand->OnComplete.add(
        [this](void*, const velmo::EventArgs&) { HandleLoadServerUserDataComplete(); }, this);
    m_LoadServerUserDataCommand->Execute();
}

void LoadServerDataCommand::HandleLoadServerUserDataComplete() {
    if (IsDisposed()) return;
    Log("Load User Server Data Complete");
    // For a non-empty record the child has already stored the same payload and version. The store
    // below also passes on an empty payload, which the child does not.
    m_ServerUserDataPayload = m_LoadServerUserDataCommand->ServerUserDataPayload();
    m_ServerUserDataVersion = m_LoadServerUserDataCommand->ServerUserDataVersion();
    // A read that failed leaves what the DataManager already holds.
    if (m_DataManager && m_LoadServerUserDataCommand->ReachedService())
        m_DataManager->StoreServerData("", m_ServerUserDataPayload, m_ServerUserDataVersion);
    CompleteOnce();
}

void LoadServerDataCommand::DisposeSelf() {
    if (m_LoadServerUserDataCommand) {
        m_LoadServerUserDataCommand->Dispose();
        m_LoadServerUserDataCommand = nullptr;
    }
    m_DataManager = nullptr;
    AbstractEngineServicesApiCommand::DisposeSelf();
}

}  // namespace kvo::zeph
