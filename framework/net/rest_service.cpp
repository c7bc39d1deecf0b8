#include "framework/net/rest_service.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>

#include "framework/delayed/update_handle.hpp"
#include "framework/net/rest_queue_life_cycle.hpp"
#include "platform/base/parse.hpp"
#include "platform/codec/base64.hpp"
#include "platform/codec/uri_escape.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"
#include "platform/core/time.hpp"
#include "platform/net/net_system.hpp"

namespace velmo {

RESTResponseOverrideBehaviour RESTService::GLOBAL_OVERRIDE_BEHAVIOUR = RESTResponseOverrideBehaviour::NORMAL;
int32_t RESTService::GLOBAL_MAX_RETRIES = 3;
float RESTService::GLOBAL_RETRY_TIMEOUT_SECONDS = 0.5f;
float RESTService::GLOBAL_TIMEOUT_SECONDS = 20.0f;
uint32_t RESTService::CACHE_BUSTER = 0;

namespace {
constexpr const char* QUEUE_OBJECT_NAME = "[REST Queue]";
constexpr float OVERRIDE_RESPONSE_DELAY_SECONDS = 0.25f;

std::optional<std::deque<std::shared_ptr<RESTService>>> s_PendingServices;
std::shared_ptr<RESTService> s_ActiveQueuedService;
platform::Ref<RESTQueueLifeCycle> s_RESTQueueLifeCycle;
// Called services that have not disposed themselves yet; they own themselves through this list.
std::vector<std::shared_ptr<RESTService>> s_CalledServices;

const char* MethodName(RESTRequestMethod method) {
    switch (method) {
        case RESTRequestMethod::GET:
            return "GET";
        case RESTRequestMethod::POST:
            return "POST";
    }
    return "UNKNOWN";
}

char QuerySeparator(const std::string& url) {
    return url.find('?') == std::string::npos ? '?' : '&';
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// An absolute http or https address with a host.
bool IsHttpURL(const std::string& url) {
    size_t start = 0;
    if (StartsWithNoCase(url, "http://")) {
        start = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        start = 8;
    } else {
        return false;
    }
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host[0] != ':';
}
}  // namespace

std::string RESTService::LoggableURL(const std::string& url) {
    // Scheme, host, port and path: no credentials, query or fragment.
    size_t schemeEnd = url.find("://");
    size_t authorityStart = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = url.size();
    size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    size_t hostStart = (at != std::string::npos && at >= authorityStart) ? at + 1 : authorityStart;
    size_t pathEnd = url.find_first_of("?#", authorityEnd);
    if (pathEnd == std::string::npos) pathEnd = url.size();
    return url.substr(0, authorityStart) + url.substr(hostStart, pathEnd - hostStart);
}

PLATFORM_RESET_HOOK(velmoRESTService) {
    RESTService::GLOBAL_OVERRIDE_BEHAVIOUR = RESTResponseOverrideBehaviour::NORMAL;
    RESTService::GLOBAL_MAX_RETRIES = 3;
    RESTService::GLOBAL_RETRY_TIMEOUT_SECONDS = 0.5f;
    RESTService::GLOBAL_TIMEOUT_SECONDS = 20.0f;
    RESTService::CACHE_BUSTER = 0;
    s_PendingServices.reset();
    s_ActiveQueuedService.reset();
    s_RESTQueueLifeCycle.reset();
    s_CalledServices.clear();
}

RESTService::RESTService(std::string className)
    : m_ClassName(std::move(className)),
      m_TimeoutSeconds(GLOBAL_TIMEOUT_SECONDS),
      m_RetryTimeoutSeconds(GLOBAL_RETRY_TIMEOUT_SECONDS),
      m_MaxAttempts(GLOBAL_MAX_RETRIES),
      m_OverrideBehaviour(GLOBAL_OVERRIDE_BEHAVIOUR),
      m_UpdateHandle(UpdateHandle::Create(m_ClassName)) {}

RESTService::~RESTService() = default;

void RESTService::ThrowIfCalling(const char* text) const {
    if (m_IsCalling) throw std::logic_error(platform::base::format(text, m_ClassName));
}

// --- Configuration ---

void RESTService::SetURL(std::string value) {
    ThrowIfCalling("[RESTService {0}] - Cannot set URL while the Service is calling. Please set beforehand.");
    m_URL = std::move(value);
}

void RESTService::SetRequestMethod(RESTRequestMethod value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot set Request Method while the Service is calling. Please set beforehand.");
    if (value != RESTRequestMethod::POST && !m_BinaryData.empty()) {
        platform::log::error(
            platform::base::format("[RESTService {0}] - Cannot change Request Method to {1} because Binary "
                                   "Data is being sent. Request "
                                   "Method must be POST.",
                                   m_ClassName, MethodName(value)));
        return;
    }
    m_RequestMethod = value;
}

void RESTService::SetShouldUseCacheBusting(bool value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot set ShouldUseCacheBusting while the Service is calling. Please set "
        "beforehand.");
    m_ShouldUseCacheBusting = value;
}

void RESTService::SetTimeoutSeconds(float value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot set Timeout while the Service is calling. Please set beforehand.");
    m_TimeoutSeconds = value;
}

void RESTService::SetRetryTimeoutSeconds(float value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot set Retry Timeout while the Service is calling. Please set beforehand.");
    m_RetryTimeoutSeconds = value;
}

void RESTService::SetMaxAttempts(int32_t value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot set Max Attempts while the Service is calling. Please set beforehand.");
    m_MaxAttempts = value;
}

void RESTService::AddParamText(const std::string& key, std::string text, bool isEscaped) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot Add Param while the Service is calling. Please set beforehand.");
    if (!m_PostBody.empty()) {
        throw std::logic_error(platform::base::format(
            "[RESTService {0}] - Cannot Add Param because you have Set the Post Body. Use one or the other.",
            m_ClassName));
    }
    m_Params.set(key, isEscaped ? platform::codec::uriEscape(text) : std::move(text));
}

void RESTService::AddRequestHeader(const std::string& key, const std::string& value) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot Add Request Header while the Service is calling. Please set beforehand.");
    if (key.empty() || value.empty()) return;
    SetRequestHeader(key, value);
}

void RESTService::SetRequestHeader(const std::string& key, std::string value) {
    // Header names are case-insensitive: one field per name.
    std::vector<std::string> sameName;
    for (const auto& [name, text] : m_RequestHeaders) {
        if (name != key && platform::net::HttpHeaders::sameName(name, key)) sameName.push_back(name);
    }
    for (const std::string& name : sameName) m_RequestHeaders.erase(name);
    m_RequestHeaders.set(key, std::move(value));
}

void RESTService::AddBinaryData(const std::string& key, std::vector<uint8_t> data,
                                const std::string& fileName, const std::string& mimetype) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot Add Binary Data while the Service is calling. Please set beforehand.");
    if (!m_PostBody.empty()) {
        throw std::logic_error(
            platform::base::format("[RESTService {0}] - Cannot Add Binary Data because you have Set the Post "
                                   "Body. Use one or the other.",
                                   m_ClassName));
    }
    if (m_RequestMethod != RESTRequestMethod::POST) {
        platform::log::warning(platform::base::format(
            "[RESTService {0}] - Changing to Request Method POST because Binary Data is being sent.",
            m_ClassName));
        m_RequestMethod = RESTRequestMethod::POST;
    }
    m_BinaryData.set(key, RESTBinaryDataVO(key, std::move(data), fileName, mimetype));
}

void RESTService::SetPostBody(std::string postBody) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot SetPostBody while the Service is calling. Please set beforehand.");
    if (!m_Params.empty() || !m_BinaryData.empty()) {
        throw std::logic_error(
            platform::base::format("[RESTService {0}] - Cannot Set Post Body because you have Added Params "
                                   "or Binary Data. Use one or the "
                                   "other.",
                                   m_ClassName));
    }
    m_PostBody = std::move(postBody);
}

void RESTService::SetAuthentication(RESTAuthenticationType type, const std::string& username,
                                    const std::string& password) {
    ThrowIfCalling(
        "[RESTService {0}] - Cannot Set Authentication while the Service is calling. Please set beforehand.");
    m_Authentication = std::make_unique<RESTAuthenticationVO>(type, username, password);
}

RESTService& RESTService::AddSuccessCallback(Handler handler) {
    if (handler) OnSuccess.add(std::move(handler));
    return *this;
}

RESTService& RESTService::AddFailureCallback(Handler handler) {
    if (handler) OnFailure.add(std::move(handler));
    return *this;
}

RESTService& RESTService::AddProgressCallback(Handler handler) {
    if (handler) OnProgress.add(std::move(handler));
    return *this;
}

float RESTService::DownloadProgress() const {
    return m_Request ? m_Request->downloadProgress() : 0.0f;
}

float RESTService::UploadProgress() const {
    return m_Request ? m_Request->uploadProgress() : 0.0f;
}

// --- Calling ---

RESTService& RESTService::Call(Handler callbackSuccess, Handler callbackFailure, Handler callbackProgress,
                               bool shouldUseQueue) {
    if (IsDisposed()) return *this;
    std::shared_ptr<RESTService> self = weak_from_this().lock();
    if (!self) {
        throw std::logic_error(platform::base::format(
            "[RESTService {0}] - Cannot Call a Service that is not owned by a std::shared_ptr.",
            m_ClassName));
    }
    if (m_HasBeenCalled) {
        throw std::logic_error(platform::base::format(
            "[RESTService {0}] - Cannot Call because the Service has already been called.", m_ClassName));
    }
    m_HasBeenCalled = true;
    s_CalledServices.push_back(self);
    AddSuccessCallback(std::move(callbackSuccess));
    AddFailureCallback(std::move(callbackFailure));
    AddProgressCallback(std::move(callbackProgress));
    m_ShouldUseQueue = shouldUseQueue;
    m_Attempts = 1;
    if (m_ShouldUseQueue) {
        QueueCall(self);
    } else {
        ActualCall();
    }
    return *this;
}

void RESTService::ActualCall() {
    if (IsDisposed()) return;
    std::shared_ptr<RESTService> keep = weak_from_this().lock();
    m_RetryDelayID = 0;

    m_InternalURL = m_URL;
    if (m_ShouldUseCacheBusting) {
        m_InternalURL += QuerySeparator(m_InternalURL);
        m_InternalURL += std::string(CACHE_BUSTER_KEY) + "=" + std::to_string(CACHE_BUSTER);
        ++CACHE_BUSTER;
    }

    std::vector<platform::net::FormPart> form;
    if (m_RequestMethod == RESTRequestMethod::POST) {
        for (const auto& [name, text] : m_Params) form.push_back(platform::net::FormPart::field(name, text));
        for (const auto& [key, part] : m_BinaryData) {
            form.push_back(platform::net::FormPart::file(part.Key, part.Data, part.FileName, part.MimeType));
        }
    } else if (!m_Params.empty()) {
        bool first = true;
        for (const auto& [name, text] : m_Params) {
            m_InternalURL += first ? QuerySeparator(m_InternalURL) : '&';
            first = false;
            m_InternalURL += name + "=" + text;
        }
    }

    if (m_Authentication && m_Authentication->Type == RESTAuthenticationType::BASIC) {
        std::string credentials = m_Authentication->Username + ":" + m_Authentication->Password;
        std::string encoded = platform::codec::base64::encode(platform::codec::ByteView(
            reinterpret_cast<const uint8_t*>(credentials.data()), credentials.size()));
        SetRequestHeader(REQUEST_HEADER_AUTHORIZATION, REQUEST_HEADER_VALUE_AUTHORIZATION_BASIC + encoded);
    }

    PreSendHook();
    if (IsDisposed()) return;

    m_DidReceiveResponse = false;
    m_IsCalling = true;
    m_TimeoutStartTime = platform::Time::realTime();
    m_TimeoutDownloadProgress = 0;
    m_TimeoutUploadProgress = 0;
    m_TimeoutDownloadedBytes = 0;
    m_TimeoutElapsedTime = 0;

    if (m_OverrideBehaviour == RESTResponseOverrideBehaviour::NORMAL && !IsHttpURL(m_InternalURL)) {
        // Nothing but http and https is requested: the call fails as an error one frame later.
        m_DidReceiveResponse = true;
        m_ResponseData = std::make_shared<RESTResponseData>();
        m_ResponseData->SetError(UNSUPPORTED_URL_ERROR);
        ScheduleFakedResponse(1, 0);
        return;
    }

    if (m_OverrideBehaviour == RESTResponseOverrideBehaviour::NORMAL) {
        platform::net::HttpRequest request;
        request.url = m_InternalURL;
        if (!m_PostBody.empty()) {
            request.body.assign(m_PostBody.begin(), m_PostBody.end());
        } else if (m_RequestMethod == RESTRequestMethod::POST) {
            request.form = std::move(form);
        }
        // A POST service always has a body, if only an empty form.
        bool hasBody = !m_PostBody.empty() || m_RequestMethod == RESTRequestMethod::POST;
        request.method = hasBody ? "POST" : "GET";
        for (const auto& [name, value] : m_RequestHeaders) request.headers.add(name, value);
        request.priority = platform::net::Priority::Low;
        // Inactivity is watched here; the client itself sets no limit.
        request.timeoutSeconds = 0;
        m_Request = platform::net::send(std::move(request));
        m_ResponseData = std::make_shared<RESTResponseData>(m_Request);
        m_UpdateHandle->OnUpdate.add(this, &RESTService::HandleOnMonitorWWWProgress);
        return;
    }

    m_DidReceiveResponse = true;
    m_ResponseData = std::make_shared<RESTResponseData>();
    if (m_OverrideBehaviour == RESTResponseOverrideBehaviour::FORCE_SUCCESS) {
        OverridePopulateSuccessData(*m_ResponseData);
    } else {
        OverridePopulateFailureData(*m_ResponseData);
        if (IsDisposed()) return;
        // A forced failure fails even when the hook gave the answer no error of its own.
        if (m_ResponseData->Error().empty()) m_ResponseData->SetError(FORCED_FAILURE_ERROR);
    }
    if (IsDisposed()) return;
    ScheduleFakedResponse(0, OVERRIDE_RESPONSE_DELAY_SECONDS);
}

void RESTService::ScheduleFakedResponse(uint32_t frames, float seconds) {
    m_UpdateHandle->CancelCall(m_OverrideDelayID);
    auto handle = [this] {
        m_OverrideDelayID = 0;
        HandleResponse();
    };
    m_OverrideDelayID = frames > 0 ? m_UpdateHandle->CallLaterFrames(frames, handle)
                                   : m_UpdateHandle->CallLaterSeconds(seconds, handle);
}

void RESTService::HandleOnMonitorWWWProgress() {
    if (IsDisposed() || !m_Request) return;
    std::shared_ptr<RESTService> keep = weak_from_this().lock();
    if (!m_Request->error().empty() || m_Request->isDone()) {
        m_DidReceiveResponse = true;
        HandleResponse();
        return;
    }
    RESTServiceEventArgs args(this);
    EventHandlerExtensions::Dispatch(OnProgress, this, args);
    if (IsDisposed() || !m_Request) return;

    double now = platform::Time::realTime();
    float download = m_Request->downloadProgress();
    float upload = m_Request->uploadProgress();
    uint64_t downloaded = m_Request->downloadedBytes();
    if (download > m_TimeoutDownloadProgress || downloaded > m_TimeoutDownloadedBytes) {
        m_TimeoutDownloadProgress = std::max(m_TimeoutDownloadProgress, download);
        m_TimeoutDownloadedBytes = downloaded;
        m_TimeoutStartTime = now;
    } else if (upload > m_TimeoutUploadProgress) {
        m_TimeoutUploadProgress = upload;
        m_TimeoutStartTime = now;
    }
    m_TimeoutElapsedTime = now - m_TimeoutStartTime;
    if (m_TimeoutElapsedTime >= double(m_TimeoutSeconds)) {
        m_DidReceiveResponse = false;
        HandleResponse();
    }
}

void RESTService::ReadResponseStatus(RESTResponseData& data) {
    m_ResponseHeaders = data.ResponseHeaders();
    std::optional<std::string> status = m_ResponseHeaders.get(RESPONSE_HEADER_STATUS);
    if (!status) return;
    // The second word of the status line, when there is one and it is an integer.
    size_t first = status->find(RESPONSE_HEADER_STATUS_SPLIT_CHAR);
    if (first == std::string::npos) return;
    size_t end = status->find(RESPONSE_HEADER_STATUS_SPLIT_CHAR, first + 1);
    std::string word =
        status->substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    if (word.empty()) return;
    if (std::optional<int32_t> code = platform::base::parseInt32(word)) m_StatusCode = *code;
}

void RESTService::AbandonRequest() {
    if (m_Request && !m_Request->isDone()) m_Request->abort();
    m_Request.reset();
    if (m_ResponseData) m_ResponseData->Dispose();
    m_ResponseData.reset();
}

void RESTService::HandleResponse() {
    std::shared_ptr<RESTService> keep = weak_from_this().lock();
    if (m_UpdateHandle) m_UpdateHandle->OnUpdate.remove(this, &RESTService::HandleOnMonitorWWWProgress);
    if (IsDisposed()) return;
    m_IsCalling = false;
    std::shared_ptr<RESTResponseData> data =
        m_ResponseData ? m_ResponseData : std::make_shared<RESTResponseData>();

    if (m_DidReceiveResponse && data->Error().empty()) {
        ReadResponseStatus(*data);
        // The response body stays out of the text.
        m_DebugLog = platform::base::format("[RESTService {0}] - RESPONSE RECEIVED on {1} Status Code: {2}",
                                            m_ClassName, LoggableURL(m_InternalURL), m_StatusCode);
        if (ValidateResponseData(*data)) {
            Succeed(*data);
        } else {
            Fail(*data);
        }
        return;
    }

    if (!m_DidReceiveResponse) {
        m_DebugLog =
            platform::base::format("[RESTService {0}] - TIMEOUT on {1} This was attempt {2} out of {3}",
                                   m_ClassName, LoggableURL(m_InternalURL), m_Attempts, m_MaxAttempts);
        platform::log::warning(m_DebugLog);
        if (m_Attempts < m_MaxAttempts) {
            AbandonRequest();
            ++m_Attempts;
            m_UpdateHandle->CancelCall(m_RetryDelayID);
            m_RetryDelayID =
                m_UpdateHandle->CallLaterSeconds(m_RetryTimeoutSeconds, [this] { ActualCall(); });
        } else {
            Fail(*data);
        }
        return;
    }

    // An error status carries its status line too.
    ReadResponseStatus(*data);
    // The data parts are named by their keys; neither their bytes nor the post body go into the text.
    const std::string loggableURL = LoggableURL(m_InternalURL);
    std::string debugLog = "[RESTService " + m_ClassName + "] - ERROR on " + loggableURL;
    if (!m_BinaryData.empty()) {
        debugLog += "\nBinary Data:\n";
        for (const auto& [key, part] : m_BinaryData) debugLog += key + "\n";
    }
    debugLog += platform::base::format(" Status Code: {0}", m_StatusCode);
    // The client's error text may quote the address it was given.
    std::string error = data->Error();
    if (!m_InternalURL.empty() && m_InternalURL != loggableURL) {
        for (size_t at = error.find(m_InternalURL); at != std::string::npos;
             at = error.find(m_InternalURL, at + loggableURL.size())) {
            error.replace(at, m_InternalURL.size(), loggableURL);
        }
    }
    debugLog += " WWW Error: " + error;
    m_DebugLog = std::move(debugLog);
    platform::log::warning(m_DebugLog);
    Fail(*data);
}

void RESTService::Succeed(RESTResponseData& data) {
    if (IsDisposed()) return;
    PreDispatchSuccessHook(data);
    if (IsDisposed()) return;
    DispatchAndDispose(OnSuccess);
}

void RESTService::Fail(RESTResponseData& data) {
    if (IsDisposed()) return;
    PreDispatchFailureHook(data);
    if (IsDisposed()) return;
    DispatchAndDispose(OnFailure);
}

void RESTService::DispatchAndDispose(const TypedEventHandler<RESTServiceEventArgs>& handler) {
    RESTServiceEventArgs args(this);
    try {
        EventHandlerExtensions::Dispatch(handler, this, args);
    } catch (...) {
        // A throwing subscriber ends the raise, not the service: it still disposes, so the queue
        // moves on.
        Dispose();
        throw;
    }
    Dispose();
}

void RESTService::Dispose() {
    // DisposeSelf releases the list's hold on this service.
    std::shared_ptr<RESTService> keep = weak_from_this().lock();
    VAbstractDisposable::Dispose();
}

void RESTService::DisposeSelf() {
    if (m_UpdateHandle) m_UpdateHandle->Dispose();
    m_UpdateHandle.reset();
    if (m_ResponseData) m_ResponseData->Dispose();
    m_ResponseData.reset();
    if (m_Request && !m_Request->isDone()) m_Request->abort();
    m_Request.reset();
    m_IsCalling = false;
    m_Authentication.reset();
    OnSuccess.clear();
    OnFailure.clear();
    OnProgress.clear();
    m_Params.clear();
    m_FormData.clear();
    m_RequestHeaders.clear();
    m_BinaryData.clear();
    m_PostBody.clear();
    m_URL.clear();
    m_InternalURL.clear();
    ReleaseFromQueue();
    auto it = std::find_if(s_CalledServices.begin(), s_CalledServices.end(),
                           [this](const std::shared_ptr<RESTService>& s) { return s.get() == this; });
    if (it != s_CalledServices.end()) s_CalledServices.erase(it);
    VAbstractDisposable::DisposeSelf();
}

// --- Queue ---

void RESTService::ReleaseFromQueue() {
    // A queued service disposed before its turn leaves the queue; the active one lets the next go.
    if (s_PendingServices) {
        auto& pending = *s_PendingServices;
        auto it = std::find_if(pending.begin(), pending.end(),
                               [this](const std::shared_ptr<RESTService>& s) { return s.get() == this; });
        if (it != pending.end()) pending.erase(it);
    }
    if (s_ActiveQueuedService.get() == this) {
        s_ActiveQueuedService.reset();
        CheckPendingQueue();
    }
}

void RESTService::CreateQueue() {
    if (s_PendingServices) return;
    platform::Object* object = platform::createObject(QUEUE_OBJECT_NAME);
    platform::markSurvivesSceneSwitch(object);
    s_RESTQueueLifeCycle = object->add<RESTQueueLifeCycle>();
    s_PendingServices.emplace();
}

void RESTService::QueueCall(const std::shared_ptr<RESTService>& service) {
    CreateQueue();
    service->m_QueueSuccessToken = service->OnSuccess.add(&RESTService::HandleQueuedServiceComplete);
    service->m_QueueFailureToken = service->OnFailure.add(&RESTService::HandleQueuedServiceComplete);
    s_PendingServices->push_back(service);
    CheckPendingQueue();
}

void RESTService::CheckPendingQueue() {
    if (!s_PendingServices || s_ActiveQueuedService || s_PendingServices->empty()) return;
    s_ActiveQueuedService = s_PendingServices->front();
    s_PendingServices->pop_front();
    std::shared_ptr<RESTService> active = s_ActiveQueuedService;
    active->ActualCall();
}

void RESTService::HandleQueuedServiceComplete(void*, const RESTServiceEventArgs& args) {
    RESTService* service = args.Service();
    if (!service) return;
    service->OnSuccess.remove(service->m_QueueSuccessToken);
    service->OnFailure.remove(service->m_QueueFailureToken);
    if (s_ActiveQueuedService.get() != service) return;
    s_ActiveQueuedService.reset();
    CheckPendingQueue();
}

void RESTService::DisposeQueue() {
    std::shared_ptr<RESTService> active = std::move(s_ActiveQueuedService);
    s_ActiveQueuedService.reset();
    std::deque<std::shared_ptr<RESTService>> pending;
    if (s_PendingServices) pending = std::move(*s_PendingServices);
    s_PendingServices.reset();
    RESTQueueLifeCycle* lifeCycle = s_RESTQueueLifeCycle.get();
    s_RESTQueueLifeCycle.reset();

    if (active) active->Dispose();
    for (const std::shared_ptr<RESTService>& service : pending) service->Dispose();
    // Called directly, the queue's scene object goes with it.
    if (lifeCycle && !lifeCycle->IsDisposed() && !lifeCycle->IsDisposingQueue()) lifeCycle->Dispose();
}

}  // namespace velmo
