/*
 * Decodes message payloads into shared records and limits how often new ones are looked for. Each
 * payload is decoded into a fresh object that replaces the held one only on success, so a bad
 * payload leaves the previous messages usable. The throttle has two halves: callers ask
 * CanCheckForServerMessages, then call FlagCheckedForServerMessages to start the next wait.
 */
#include "player/data/server_messages_manager.hpp"

#include <utility>

#include "platform/codec/json/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace kvo::zeph {

namespace json = platform::codec::json;

namespace {

// The decoded record, or none (logged) when the text does not decode.
template <typename T>
std::shared_ptr<T> DecodeRecord(const std::string& payload, const char* what) {
    auto decoded = json::decode<T>(payload);
    if (!decoded) {
        platform::log::error(std::string("[ServerMessagesManager] Failed to read the ") + what + ": " +
                             decoded.error().message);
        return nullptr;
    }
    return std::make_shared<T>(std::move(decoded).value());
}

}  // namespace

ServerMessagesManager::ServerMessagesManager()
    : m_AppMessageQueue(std::make_shared<ServerMessageQueueVO>()),
      m_UserMessageQueue(std::make_shared<ServerMessageQueueVO>()),
      m_UserClaimedLog(std::make_shared<ServerMessageClaimedVO>()) {}

bool ServerMessagesManager::CanCheckForServerMessages() const {
    const double t = platform::Time::realTime();
    // The first clause is needed because the last-check time starts at 0, which would otherwise
    // block checks until 30 s. Later, a check at 100 s blocks one at 125 s and allows one at 130
    // s.
    return t < MIN_TIME_BETWEEN_CHECK_FOR_MESSAGES ||
           t - double(m_LastTimeCheckedForMessages) >= MIN_TIME_BETWEEN_CHECK_FOR_MESSAGES;
}

void ServerMessagesManager::FlagCheckedForServerMessages() {
    m_LastTimeCheckedForMessages = float(platform::Time::realTime());
}

void ServerMessagesManager::PopulateAppData(const std::string& appPayload) {
    if (appPayload.empty()) return;
    auto queue = DecodeRecord<ServerMessageQueueVO>(appPayload, "app messages");
    if (!queue) return;
    // The flag is not part of the JSON, so it is set here before the queue is published; null
    // entries are skipped.
    for (const auto& message : queue->Messages)
        if (message) message->IsAppMessage = true;
    m_AppMessageQueue = std::move(queue);
}

void ServerMessagesManager::PopulateUserData(const std::string& userPayload, const std::string& userLog) {
    // Queue and log are handled independently: failing to decode one does not stop the other from
    // being replaced.
    if (!userPayload.empty()) {
        if (auto queue = DecodeRecord<ServerMessageQueueVO>(userPayload, "user messages"))
            m_UserMessageQueue = std::move(queue);
    }
    if (!userLog.empty()) {
        if (auto log = DecodeRecord<ServerMessageClaimedVO>(userLog, "claimed messages"))
            m_UserClaimedLog = std::move(log);
    }
}

void ServerMessagesManager::DisposeSelf() {
    if (m_AppMessageQueue) m_AppMessageQueue->Dispose();
    if (m_UserMessageQueue) m_UserMessageQueue->Dispose();
    if (m_UserClaimedLog) m_UserClaimedLog->Dispose();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
