#pragma once
// One HTTP call in flight or done. Its state changes only in phase 1 of a frame, when the
// transport is polled; between polls every read is stable.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/http_headers.hpp"
#include "platform/net/http_request.hpp"

namespace platform::net {

namespace detail {
struct CallAccess;
}

// Why a call failed; None while running and after a success.
enum class CallFailure {
    None,
    Status,           // the server answered with a status of 400 or more
    Transport,        // connection refused or dropped, bad answer, TLS failure...
    Timeout,          // the request's time-out ran out
    Aborted,          // abort() or an application restart
    NetworkDisabled,  // a host other than loopback while remote hosts are not allowed
    Unreachable,      // the device reports no network
    InvalidRequest,   // the request itself is malformed
};

class HttpCall {
public:
    explicit HttpCall(HttpRequest request) : request_(std::move(request)) {}
    HttpCall(const HttpCall&) = delete;
    HttpCall& operator=(const HttpCall&) = delete;

    const HttpRequest& request() const { return request_; }

    bool isDone() const { return done_; }
    // Non-empty on a transport failure or a status of 400 or more.
    const std::string& error() const { return error_; }
    CallFailure failure() const { return failure_; }
    // 0 until a status line arrived.
    int status() const { return status_; }
    // As received, without the line end, e.g. "HTTP/1.1 200 OK".
    const std::string& statusLine() const { return statusLine_; }
    // The response header fields in arrival order, plus "STATUS" with the status line.
    const HttpHeaders& headers() const { return headers_; }
    const Bytes& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    // 0..1; 1 once done. While the size is unknown the download progress stays 0.
    float downloadProgress() const;
    float uploadProgress() const;
    uint64_t downloadedBytes() const { return body_.size(); }

    // Stops the transfer at once; the call reports Aborted at the next poll. Does nothing once done.
    void abort();
    bool abortRequested() const { return abortRequested_; }

private:
    friend struct detail::CallAccess;

    HttpRequest request_;
    bool done_ = false;
    bool abortRequested_ = false;
    CallFailure failure_ = CallFailure::None;
    std::string error_;
    int status_ = 0;
    std::string statusLine_;
    HttpHeaders headers_;
    Bytes body_;
    uint64_t downloadTotal_ = 0;
    uint64_t uploadNow_ = 0, uploadTotal_ = 0;
};

}  // namespace platform::net
