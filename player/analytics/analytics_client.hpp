#pragma once
// The game's own analytics transport. Finished records are stamped with the install id, the
// session id and a sequence number, queued in memory and in a file, and uploaded in gzip batches
// by HTTP POST to the ingest service. Failed uploads back off exponentially; batches the service
// rejects are dropped. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/event_handler_extensions.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/trackable.hpp"

namespace platform::net {
class HttpCall;
}

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AnalyticsClient : public platform::Trackable {
public:
    static constexpr const char* PREFS_INSTALL_ID = "ZEPH_ANALYTICS_INSTALL_ID";
    static constexpr const char* QUEUE_FILE_NAME = "analytics_queue.jsonl";
    static constexpr const char* HEADER_KEY = "X-ZEPH-Key";
    static constexpr const char* HEADER_RETRY_AFTER = "Retry-After";
    static constexpr int32_t FLUSH_THRESHOLD = 50;
    static constexpr int32_t MAX_BATCH_SIZE = 200;
    static constexpr int32_t MAX_QUEUE_SIZE = 5000;
    static constexpr int32_t REQUEST_TIMEOUT_SECONDS = 20;
    static constexpr double SESSION_TIMEOUT_MINUTES = 30;
    static constexpr double MIN_RETRY_SECONDS = 30;
    static constexpr double MAX_RETRY_SECONDS = 900;

    // Gets or creates the install id, starts a session, loads the queue file and listens to the
    // application's pause and resume.
    AnalyticsClient(std::string url, std::string key);
    ~AnalyticsClient() override;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    const std::string& InstallId() const { return m_InstallId; }
    const std::string& SessionId() const { return m_SessionId; }
    void SetSessionId(std::string sessionId) { m_SessionId = std::move(sessionId); }
    // Both the address and the key are set.
    bool IsEnabled() const { return !m_Url.empty() && !m_Key.empty(); }

    // Stamps, encodes and queues the record (dropped when not enabled); flushes once more than
    // FLUSH_THRESHOLD - 1 records wait. The queue file follows at the next frame.
    void Record(nlohmann::ordered_json record);
    // Starts one batch upload when allowed; otherwise does nothing.
    void Flush();
    // Rewrites the queue file through a temporary file renamed over it, or deletes it when the
    // queue is empty.
    void Save();
    // Empties the queue and deletes the file. A batch in flight removes nothing when it completes.
    void Clear();
    void StartNewSession();
    // Stops listening and saves; a batch in flight is not waited for.
    void Dispose();

    // 400 to 499 except 408 and 429.
    static bool IsRejectedStatus(int64_t status);
    // A whole positive Retry-After value (at most MAX_RETRY_SECONDS), else the current back-off.
    double GetRetryDelaySeconds(const std::string& retryAfter) const;

    // Uploads start only while the gate allows them (no gate: always). The owner uses it to hold
    // uploads until the player's consent has been checked.
    void SetUploadGate(std::function<bool()> gate) { m_UploadGate = std::move(gate); }

    // State, for the owner and for tests.
    const std::vector<std::string>& Queue() const { return m_Queue; }
    const std::string& QueuePath() const { return m_QueuePath; }
    bool IsSending() const { return m_IsSending; }
    int32_t SendingCount() const { return m_SendingCount; }
    int64_t Sequence() const { return m_Sequence; }
    double RetrySeconds() const { return m_RetrySeconds; }
    platform::base::DateTime RetryAfterUtc() const { return m_RetryAfterUtc; }

private:
    std::string GetOrCreateInstallId();
    void LoadQueue();
    void Trim();
    bool CanUpload() const;
    void HandleUpdate();
    void CompleteBatch();
    void HandleAppPaused(void* sender, const velmo::EventArgs& args);
    void HandleAppResumed(void* sender, const velmo::EventArgs& args);

    std::string m_Url;
    std::string m_Key;
    std::string m_QueuePath;
    std::vector<std::string> m_Queue;
    bool m_IsSending = false;
    int32_t m_SendingCount = 0;
    int64_t m_Sequence = 0;
    double m_RetrySeconds = MIN_RETRY_SECONDS;
    platform::base::DateTime m_RetryAfterUtc = platform::base::DateTime::minValue();
    platform::base::DateTime m_PausedAtUtc = platform::base::DateTime::minValue();
    std::string m_InstallId;
    std::string m_SessionId;

    std::function<bool()> m_UploadGate;
    std::shared_ptr<platform::net::HttpCall> m_Call;
    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    // Records were queued since the last save.
    bool m_IsDirty = false;
    bool m_IsDisposed = false;
};

}  // namespace kvo::zeph
