#include "player/analytics/analytics_client.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "framework/app/v_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/util/compression_util.hpp"
#include "platform/base/parse.hpp"
#include "platform/codec/json/writer.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/io/prefs.hpp"
#include "platform/net/http_call.hpp"
#include "platform/net/net_system.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[ANALYTICS] ";

bool IsBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::string url, std::string key)
    : m_Url(std::move(url)),
      m_Key(std::move(key)),
      m_QueuePath(platform::io::paths().persistentData() + "/" + QUEUE_FILE_NAME) {
    m_InstallId = GetOrCreateInstallId();
    StartNewSession();
    LoadQueue();
    m_UpdateHandle = velmo::UpdateHandle::Create("Analytics Client");
    m_UpdateHandle->OnUpdate.add([this] { HandleUpdate(); }, this);
    velmo::VApplication::OnAppPaused.add(this, &AnalyticsClient::HandleAppPaused);
    velmo::VApplication::OnAppResumed.add(this, &AnalyticsClient::HandleAppResumed);
}

AnalyticsClient::~AnalyticsClient() {
    Dispose();
}

std::string AnalyticsClient::GetOrCreateInstallId() {
    auto& prefs = platform::io::prefs();
    std::string id = prefs.getString(PREFS_INSTALL_ID, "");
    if (!id.empty()) return id;
    id = platform::newGuid();
    prefs.setString(PREFS_INSTALL_ID, id);
    prefs.save();
    return id;
}

void AnalyticsClient::StartNewSession() {
    m_SessionId = platform::newGuid();
    m_Sequence = 0;
}

void AnalyticsClient::LoadQueue() {
    auto& files = platform::io::files();
    if (!files.exists(m_QueuePath)) return;
    auto lines = files.readAllLines(m_QueuePath);
    if (!lines.ok()) {
        platform::log::warning(std::string(LOG_PREFIX) + "Failed to load queue: " + lines.error().message);
        return;
    }
    for (auto& line : lines.value())
        if (!IsBlank(line)) m_Queue.push_back(std::move(line));
    Trim();
}

void AnalyticsClient::Record(nlohmann::ordered_json record) {
    if (!IsEnabled()) return;
    record["installId"] = m_InstallId;
    record["sessionId"] = m_SessionId;
    record["seq"] = m_Sequence;
    ++m_Sequence;
    m_Queue.push_back(platform::codec::json::writeCompact(record));
    m_IsDirty = true;
    Trim();
    if (int64_t(m_Queue.size()) > FLUSH_THRESHOLD - 1) Flush();
}

void AnalyticsClient::Trim() {
    const int64_t length = int64_t(m_Queue.size());
    if (length <= MAX_QUEUE_SIZE) return;
    // The oldest records that the batch in flight does not carry go first.
    const int64_t count = std::min(length - MAX_QUEUE_SIZE, length - m_SendingCount);
    if (count <= 0) return;
    auto first = m_Queue.begin() + m_SendingCount;
    m_Queue.erase(first, first + count);
    m_IsDirty = true;
}

bool AnalyticsClient::CanUpload() const {
    if (!IsEnabled() || m_IsSending || m_Queue.empty()) return false;
    if (platform::clock().utcNow() < m_RetryAfterUtc) return false;
    PlayerHost* application = PlayerHost::Current();
    if (!application || !application->IsConnectedToNetwork) return false;
    return !m_UploadGate || m_UploadGate();
}

void AnalyticsClient::Flush() {
    if (m_IsDisposed || !CanUpload()) return;
    m_IsSending = true;
    const int32_t count = int32_t(std::min<size_t>(m_Queue.size(), MAX_BATCH_SIZE));
    m_SendingCount = count;

    std::string body = "{\"events\":[";
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        body += m_Queue[size_t(i)];
    }
    body += "]}";

    auto request = platform::net::HttpRequest::post(m_Url, velmo::util::CompressionUtil::Compress(body));
    request.headers.add(HEADER_KEY, m_Key);
    request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
    m_Call = platform::net::send(std::move(request));
}

void AnalyticsClient::HandleUpdate() {
    if (m_Call && m_Call->isDone()) CompleteBatch();
    if (m_IsDirty) Save();
}

void AnalyticsClient::CompleteBatch() {
    const bool succeeded = m_Call->failure() == platform::net::CallFailure::None;
    const int64_t status = m_Call->status();
    const std::string retryAfter = m_Call->headers().getOr(HEADER_RETRY_AFTER, "");
    m_Call.reset();

    if (!succeeded && !IsRejectedStatus(status)) {
        m_RetryAfterUtc = platform::clock().utcNow().addSeconds(GetRetryDelaySeconds(retryAfter));
        m_RetrySeconds = std::min(2 * m_RetrySeconds, MAX_RETRY_SECONDS);
        m_IsSending = false;
        m_SendingCount = 0;
        Save();
        return;
    }

    const size_t sent = std::min<size_t>(size_t(m_SendingCount), m_Queue.size());
    m_Queue.erase(m_Queue.begin(), m_Queue.begin() + ptrdiff_t(sent));
    m_RetrySeconds = MIN_RETRY_SECONDS;
    m_RetryAfterUtc = platform::base::DateTime::minValue();
    m_IsSending = false;
    m_SendingCount = 0;
    Save();
    if (succeeded && int64_t(m_Queue.size()) >= FLUSH_THRESHOLD) Flush();
}

bool AnalyticsClient::IsRejectedStatus(int64_t status) {
    return status >= 400 && status <= 499 && status != 408 && status != 429;
}

double AnalyticsClient::GetRetryDelaySeconds(const std::string& retryAfter) const {
    if (auto seconds = platform::base::parseInt64(retryAfter); seconds && *seconds > 0)
        return std::min(double(*seconds), MAX_RETRY_SECONDS);
    return m_RetrySeconds;
}

void AnalyticsClient::Save() {
    m_IsDirty = false;
    auto& files = platform::io::files();
    platform::Result<void> result;
    if (!m_Queue.empty()) {
        std::string text;
        for (const auto& line : m_Queue) {
            text += line;
            text += '\n';
        }
        // The old file stays whole until the new one has replaced it.
        result = files.writeAtomic(
            m_QueuePath, platform::io::ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } else if (files.exists(m_QueuePath)) {
        result = files.deleteFile(m_QueuePath);
    }
    if (!result.ok())
        platform::log::warning(std::string(LOG_PREFIX) + "Failed to save queue: " + result.error().message);
}

void AnalyticsClient::Clear() {
    m_Queue.clear();
    m_SendingCount = 0;
    Save();
}

void AnalyticsClient::HandleAppPaused(void*, const velmo::EventArgs&) {
    m_PausedAtUtc = platform::clock().utcNow();
    Save();
    Flush();
}

void AnalyticsClient::HandleAppResumed(void*, const velmo::EventArgs&) {
    const auto notPaused = platform::base::DateTime::minValue();
    if (m_PausedAtUtc != notPaused &&
        (platform::clock().utcNow() - m_PausedAtUtc).totalMinutes() > SESSION_TIMEOUT_MINUTES)
        StartNewSession();
    m_PausedAtUtc = notPaused;
    Flush();
}

void AnalyticsClient::Dispose() {
    if (m_IsDisposed) return;
    m_IsDisposed = true;
    velmo::VApplication::OnAppPaused.remove(this, &AnalyticsClient::HandleAppPaused);
    velmo::VApplication::OnAppResumed.remove(this, &AnalyticsClient::HandleAppResumed);
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle.reset();
    // Nothing to write to once the engine is gone.
    if (platform::Engine::currentOrNull()) Save();
}

}  // namespace kvo::zeph
