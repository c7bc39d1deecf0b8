#pragma once
// Holds the messages of the app queue (for every player) and of the user queue (for this
// player), the log of messages the player has claimed, and throttles how often the game looks
// for new ones.
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "player/data/server_message_claimed_vo.hpp"
#include "player/data/server_message_queue_vo.hpp"

namespace kvo::zeph {

class ServerMessagesManager : public velmo::VAbstractDisposable {
public:
    static constexpr float MIN_TIME_BETWEEN_CHECK_FOR_MESSAGES = 30.0f;

    ServerMessagesManager();

    const std::shared_ptr<ServerMessageQueueVO>& AppMessageQueue() const { return m_AppMessageQueue; }
    const std::shared_ptr<ServerMessageQueueVO>& UserMessageQueue() const { return m_UserMessageQueue; }
    const std::shared_ptr<ServerMessageClaimedVO>& UserClaimedLog() const { return m_UserClaimedLog; }

    // Always during the first 30 s after start, else once 30 s have passed since the last check.
    bool CanCheckForServerMessages() const;
    void FlagCheckedForServerMessages();

    // A non-empty payload replaces the queue (or the log) with its decoded content; an empty one
    // changes nothing. A payload that does not decode is logged and changes nothing either.
    void PopulateAppData(const std::string& appPayload);
    void PopulateUserData(const std::string& userPayload, const std::string& userLog);

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<ServerMessageQueueVO> m_AppMessageQueue;
    std::shared_ptr<ServerMessageQueueVO> m_UserMessageQueue;
    std::shared_ptr<ServerMessageClaimedVO> m_UserClaimedLog;
    float m_LastTimeCheckedForMessages = 0.0f;
};

}  // namespace kvo::zeph
