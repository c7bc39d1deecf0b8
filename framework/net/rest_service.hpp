#pragma once
// A one-shot HTTP call: configure it, subscribe to its events, call it. It sends through the
// platform's HTTP client, polls once per frame on its own update handle, retries after a time-out
// of inactivity, raises exactly one of OnSuccess or OnFailure and then disposes itself. Calls may
// go through a process-wide queue that runs one queued call at a time.
//
// Services are owned by a std::shared_ptr. Once called, a service keeps itself alive until it
// has disposed itself, so a caller may drop its pointer after Call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "framework/net/rest_authentication_type.hpp"
#include "framework/net/rest_authentication_vo.hpp"
#include "framework/net/rest_binary_data_vo.hpp"
#include "framework/net/rest_request_method.hpp"
#include "framework/net/rest_response_data.hpp"
#include "framework/net/rest_response_override_behaviour.hpp"
#include "framework/net/rest_service_event_args.hpp"
#include "platform/base/format.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/core/event.hpp"
#include "platform/net/http_call.hpp"
#include "platform/net/http_headers.hpp"

namespace velmo {

class UpdateHandle;

class RESTService : public VAbstractDisposable, public std::enable_shared_from_this<RESTService> {
public:
    using Handler = TypedEventHandler<RESTServiceEventArgs>::Fn;
    using Table = platform::base::OrderedMap<std::string, std::string>;
    using BinaryDataTable = platform::base::OrderedMap<std::string, RESTBinaryDataVO>;

    static constexpr const char* CLASS_NAME = "Velmo.RESTService";

    // Settings copied into each new service.
    static RESTResponseOverrideBehaviour GLOBAL_OVERRIDE_BEHAVIOUR;
    static int32_t GLOBAL_MAX_RETRIES;
    // Seconds of game time between a time-out and the next attempt.
    static float GLOBAL_RETRY_TIMEOUT_SECONDS;
    // Seconds of real time without progress that count as a time-out.
    static float GLOBAL_TIMEOUT_SECONDS;

    static constexpr const char* REQUEST_HEADER_AUTHORIZATION = "Authorization";
    static constexpr const char* REQUEST_HEADER_VALUE_AUTHORIZATION_BASIC = "Basic ";
    static constexpr const char* RESPONSE_HEADER_STATUS = "STATUS";
    static constexpr char RESPONSE_HEADER_STATUS_SPLIT_CHAR = ' ';
    static constexpr const char* CACHE_BUSTER_KEY = "cb";
    // The error texts of the answers that no server gave.
    static constexpr const char* UNSUPPORTED_URL_ERROR = "Only http and https addresses are requested.";
    static constexpr const char* FORCED_FAILURE_ERROR = "Forced failure.";
    // Shared by all services; every busted attempt takes the next value.
    static uint32_t CACHE_BUSTER;

    RESTService() : RESTService(CLASS_NAME) {}
    ~RESTService() override;

    // The class name with namespace; names the update handle and starts every text.
    const std::string& ToString() const { return m_ClassName; }

    // Configuration. Setters throw std::logic_error while an attempt is running.
    const std::string& URL() const { return m_URL; }
    void SetURL(std::string value);
    RESTRequestMethod RequestMethod() const { return m_RequestMethod; }
    // Anything but POST while data parts exist is logged as an error and ignored.
    void SetRequestMethod(RESTRequestMethod value);
    bool ShouldUseCacheBusting() const { return m_ShouldUseCacheBusting; }
    void SetShouldUseCacheBusting(bool value);
    float TimeoutSeconds() const { return m_TimeoutSeconds; }
    void SetTimeoutSeconds(float value);
    float RetryTimeoutSeconds() const { return m_RetryTimeoutSeconds; }
    void SetRetryTimeoutSeconds(float value);
    int32_t MaxAttempts() const { return m_MaxAttempts; }
    void SetMaxAttempts(int32_t value);
    RESTResponseOverrideBehaviour OverrideBehaviour() const { return m_OverrideBehaviour; }
    void SetOverrideBehaviour(RESTResponseOverrideBehaviour value) { m_OverrideBehaviour = value; }
    bool ShouldUseQueue() const { return m_ShouldUseQueue; }

    // The value's invariant text form, percent-escaped as URI data when isEscaped.
    template <typename T>
    void AddParam(const std::string& key, const T& value, bool isEscaped) {
        AddParamText(key, platform::base::toString(platform::base::FormatArg(value)), isEscaped);
    }
    // Empty keys or values are ignored; a repeated key replaces the value.
    void AddRequestHeader(const std::string& key, const std::string& value);
    // Switches the method to POST (with a warning) when it is not.
    void AddBinaryData(const std::string& key, std::vector<uint8_t> data, const std::string& fileName,
                       const std::string& mimetype);
    void SetPostBody(std::string postBody);
    void SetAuthentication(RESTAuthenticationType type, const std::string& username,
                           const std::string& password);

    RESTService& AddSuccessCallback(Handler handler);
    RESTService& AddFailureCallback(Handler handler);
    RESTService& AddProgressCallback(Handler handler);

    // Subscribes the handlers given, then queues the service or sends it at once. A service is
    // called once: a second Call throws std::logic_error; a disposed service does nothing.
    RESTService& Call(Handler callbackSuccess = {}, Handler callbackFailure = {},
                      Handler callbackProgress = {}, bool shouldUseQueue = true);

    // The URL of the last attempt.
    const std::string& CalledURL() const { return m_InternalURL; }
    // 0 until a status is read.
    int32_t StatusCode() const { return m_StatusCode; }
    // What happened to the last attempt. It names the address by scheme, host and path only and
    // carries no body, credentials or query.
    const std::string& DebugLog() const { return m_DebugLog; }
    // 0..1 of the request in flight; 0 without one.
    float DownloadProgress() const;
    float UploadProgress() const;

    // Sender: the service.
    TypedEventHandler<RESTServiceEventArgs> OnSuccess;
    TypedEventHandler<RESTServiceEventArgs> OnFailure;
    TypedEventHandler<RESTServiceEventArgs> OnProgress;

    void Dispose() override;

    // Disposes the active and every pending queued service, in queue order, and forgets the queue.
    static void DisposeQueue();

    // The address as texts show it: scheme, host, port and path, without credentials, query or
    // fragment.
    static std::string LoggableURL(const std::string& url);

protected:
    // Subclasses pass their own class name with namespace.
    explicit RESTService(std::string className);

    void DisposeSelf() override;
    virtual void PreSendHook() {}
    virtual bool ValidateResponseData(RESTResponseData& /*data*/) { return true; }
    virtual void OverridePopulateSuccessData(RESTResponseData& /*data*/) {}
    virtual void OverridePopulateFailureData(RESTResponseData& /*data*/) {}
    virtual void PreDispatchSuccessHook(RESTResponseData& /*data*/) {}
    virtual void PreDispatchFailureHook(RESTResponseData& /*data*/) {}

    const Table& Params() const { return m_Params; }
    const Table& RequestHeaders() const { return m_RequestHeaders; }
    const BinaryDataTable& BinaryData() const { return m_BinaryData; }
    const std::string& PostBody() const { return m_PostBody; }
    const platform::net::HttpHeaders& ResponseHeaders() const { return m_ResponseHeaders; }

private:
    void AddParamText(const std::string& key, std::string text, bool isEscaped);
    void ThrowIfCalling(const char* text) const;
    void ActualCall();
    void HandleOnMonitorWWWProgress();
    // Handles the answer already in m_ResponseData after the frames, or else the game seconds.
    void ScheduleFakedResponse(uint32_t frames, float seconds);
    void HandleResponse();
    void ReadResponseStatus(RESTResponseData& data);
    void AbandonRequest();
    void SetRequestHeader(const std::string& key, std::string value);
    void Succeed(RESTResponseData& data);
    void Fail(RESTResponseData& data);
    // Raises the event (when it has subscribers), then disposes.
    void DispatchAndDispose(const TypedEventHandler<RESTServiceEventArgs>& handler);
    void ReleaseFromQueue();

    static void QueueCall(const std::shared_ptr<RESTService>& service);
    static void CreateQueue();
    static void CheckPendingQueue();
    static void HandleQueuedServiceComplete(void* sender, const RESTServiceEventArgs& args);

    std::string m_ClassName;

    std::string m_URL;
    RESTRequestMethod m_RequestMethod = RESTRequestMethod::GET;
    bool m_ShouldUseCacheBusting = false;
    float m_TimeoutSeconds = 0;
    float m_RetryTimeoutSeconds = 0;
    int32_t m_MaxAttempts = 0;
    RESTResponseOverrideBehaviour m_OverrideBehaviour = RESTResponseOverrideBehaviour::NORMAL;
    bool m_ShouldUseQueue = true;
    Table m_Params;
    Table m_FormData;
    Table m_RequestHeaders;
    BinaryDataTable m_BinaryData;
    std::string m_PostBody;
    std::unique_ptr<RESTAuthenticationVO> m_Authentication;

    std::string m_InternalURL;
    int32_t m_Attempts = 0;
    bool m_IsCalling = false;
    bool m_HasBeenCalled = false;
    bool m_DidReceiveResponse = false;
    // Real time is kept in double: a float loses whole frames after a few days of uptime.
    double m_TimeoutStartTime = 0;
    float m_TimeoutDownloadProgress = 0;
    float m_TimeoutUploadProgress = 0;
    // Bytes count as progress too: a body of unknown size keeps its download progress at 0.
    uint64_t m_TimeoutDownloadedBytes = 0;
    double m_TimeoutElapsedTime = 0;
    std::shared_ptr<platform::net::HttpCall> m_Request;
    std::shared_ptr<RESTResponseData> m_ResponseData;
    platform::net::HttpHeaders m_ResponseHeaders;
    int32_t m_StatusCode = 0;
    std::string m_DebugLog;
    uint32_t m_OverrideDelayID = 0;
    uint32_t m_RetryDelayID = 0;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;

    TypedEventHandler<RESTServiceEventArgs>::Token m_QueueSuccessToken;
    TypedEventHandler<RESTServiceEventArgs>::Token m_QueueFailureToken;
};

}  // namespace velmo
