/*
 * Loads the gifts entry from the cloud, and either stores a fresh entry when there is none, ends
 * when the entry holds no gifts, or clears the cloud entry and then grants what it held. The work
 * runs as a chain of asynchronous replies, each of which first makes sure that the command still
 * exists and is not disposed. The player record must be settled both before the clearing write and
 * at the moment of granting. Every failure is logged and ends in CompleteOnce, so a caller sees
 * completion and reads DidGrantGifts for the outcome.
 */
#include "player/cloud/check_server_user_gifts_command.hpp"

#include <exception>

#include "framework/commands/wait_on_flag_command.hpp"
#include "platform/codec/json/json.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/server_constants.hpp"
#include "player/cloud/server_gifts.hpp"
#include "player/persistence/save_manager.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace json = platform::codec::json;

void CheckServerUserGiftsCommand::ExecuteActual() {
    if (!CheckIsConnected()) return;
    DoExecuteActial();
}

void CheckServerUserGiftsCommand::DoExecuteActial() {
    // The reply may come after the last owner has let go of the command. Locking the weak pointer
    // proves that the captured this is still valid, and holding self keeps it valid until the
    // callback returns. IsDisposed may be asked only after that lock.
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    EngineServicesAPI::LoadFromCloud(std::set<std::string>{ServerConstants::KEY_SERVER_USER_GIFTS})
        .then([this, weak](const platform::Result<EngineServicesAPI::CloudItems>& items) {
            auto self = weak.lock();
            if (!self || IsDisposed()) return;
            if (!items.ok()) {
                LogError("Failed to deserialize Server Gifts returned from server: " + items.error().message);
                CompleteOnce();
                return;
            }
            Log("Load Server Gifts");
            // Stays empty when the reply has no entry under the gifts key, which
            // HandleGiftsPayload takes as a player who has no gifts record yet.
            std::string payload;
            for (const auto& [key, item] : items.value()) {
                if (key != ServerConstants::KEY_SERVER_USER_GIFTS) continue;
                auto text = item.value.asString();
                if (!text.ok()) {
                    LogError("Failed to deserialize Server Gifts returned from server: " +
                             text.error().message);
                    CompleteOnce();
                    return;
                }
                payload = text.value();
            }
            // Covers what is thrown while the payload is handled in this call. Replies to the
            // saves it starts run outside this block if they come later, so they do their own
            // error handling.
            try {
                HandleGiftsPayload(payload);
            } catch (const std::exception& e) {
                LogError(std::string("Failed to deserialize Server Gifts returned from server: ") + e.what());
                CompleteOnce();
            }
        });
}

void CheckServerUserGiftsCommand::HandleGiftsPayload(const std::string& payload) {
    if (payload.empty()) {
        CreateServerGifts();
        return;
    }
    auto decoded = json::decode<ServerGifts>(payload);
    std::shared_ptr<ServerGifts> gifts;
    if (decoded.ok()) {
        gifts = std::make_shared<ServerGifts>(decoded.value());
    } else {
        // An unreadable text does not stop the command: a default ServerGifts takes its place and
        // goes through the same HasGifts test as a decoded one.
        platform::log::error("Failed to deserialize ServerGifts from payload: " + payload);
        gifts = std::make_shared<ServerGifts>();
    }
    if (!gifts->HasGifts()) {
        CompleteOnce();
        return;
    }
    ConsumeAndWriteBack(gifts);
}

// Stores an empty gifts record for a player without one. A save can fail in two ways: the reply
// carries an error, or it succeeds with a false value because nobody is signed in. Both are
// logged, and the command completes either way.
void CheckServerUserGiftsCommand::CreateServerGifts() {
    ServerGifts fresh;
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    EngineServicesAPI::SaveToCloud(ServerConstants::KEY_SERVER_USER_GIFTS,
                                   platform::services::CloudValue::text(json::encode(fresh)))
        .then([this, weak](const platform::Result<EngineServicesAPI::SaveReply>& reply) {
            auto self = weak.lock();
            if (!self || IsDisposed()) return;
            if (!reply.ok())
                LogError("Failed to save new Server Gifts object: " + reply.error().message);
            else if (!reply.value())
                LogError("Failed to save new Server Gifts object: Player is not signed in.");
            CompleteOnce();
        });
}

void CheckServerUserGiftsCommand::ConsumeAndWriteBack(std::shared_ptr<ServerGifts> gifts) {
    // Grants made now could be replaced by a resolution, or land on no record at all; the gifts
    // stay in the cloud for a later check.
    if (!IsRecordSettled()) {
        Log("No settled player record yet; the gifts wait for the next check");
        CompleteOnce();
        return;
    }
    // The emptied record goes to the cloud first, so that the gifts can never be granted twice.
    ServerGifts cleared;
    std::weak_ptr<velmo::AbstractCommand> weak = weak_from_this();
    EngineServicesAPI::SaveToCloud(ServerConstants::KEY_SERVER_USER_GIFTS,
                                   platform::services::CloudValue::text(json::encode(cleared)))
        .then([this, weak, gifts](const platform::Result<EngineServicesAPI::SaveReply>& reply) {
            auto self = weak.lock();
            if (!self || IsDisposed()) return;
            if (!reply.ok() || !reply.value()) {
                LogError("Failed to save Server Gifts: " +
                         (reply.ok() ? std::string("Player is not signed in.") : reply.error().message));
                CompleteOnce();
                return;
            }
            // The save took time, so the earlier check may no longer hold. The cloud copy is
            // already cleared by now, so the gifts exist only in this object and the command has
            // to wait rather than give up.
            if (IsRecordSettled()) {
                Grant(gifts);
                return;
            }
            // A resolution started meanwhile: grant on the record it installs.
            m_WaitForRecordCommand =
                std::make_shared<velmo::WaitOnFlagCommand>([] { return IsRecordSettled(); });
            // The listener holds gifts by shared pointer, which keeps them alive for the whole
            // wait.
            m_WaitForRecordCommand->OnComplete.add(
                [this, gifts](void*, const velmo::EventArgs&) { Grant(gifts); }, this);
            m_WaitForRecordCommand->Execute();
            return;
        });
}

// Settled means that a record is installed and no resolution is running that could replace it.
bool CheckServerUserGiftsCommand::IsRecordSettled() {
    PlayerHost* app = PlayerHost::Current();
    return app && app->UserDataIsInitialized() && !SaveManager::RESOLVE_IN_PROGRESS;
}

void CheckServerUserGiftsCommand::Grant(const std::shared_ptr<ServerGifts>& gifts) {
    if (IsDisposed()) return;
    // Set before CompleteOnce, so that completion listeners can already read DidGrantGifts.
    m_DidGrantGifts = gifts->ConsumeGifts();
    PlayerHost* app = PlayerHost::Current();
    // Keep the grants on the device at once.
    if (m_DidGrantGifts && app && app->m_SaveManager) app->m_SaveManager->ForceImmediateUserLocalSave({});
    CompleteOnce();
}

// Ends a wait that is still running, since its listener points back to this command.
void CheckServerUserGiftsCommand::DisposeSelf() {
    if (m_WaitForRecordCommand) {
        m_WaitForRecordCommand->Dispose();
        m_WaitForRecordCommand = nullptr;
    }
    AbstractEngineServicesApiCommand::DisposeSelf();
}

}  // namespace kvo::zeph
