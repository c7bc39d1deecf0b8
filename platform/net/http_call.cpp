#include "platform/net/http_call.hpp"

#include "platform/net/detail/call_access.hpp"

namespace platform::net {

float HttpCall::downloadProgress() const {
    if (done_) return 1.0f;
    if (downloadTotal_ == 0) return 0.0f;
    double p = double(body_.size()) / double(downloadTotal_);
    return p > 1.0 ? 1.0f : float(p);
}

float HttpCall::uploadProgress() const {
    if (done_) return 1.0f;
    if (uploadTotal_ == 0) return 0.0f;
    double p = double(uploadNow_) / double(uploadTotal_);
    return p > 1.0 ? 1.0f : float(p);
}

void HttpCall::abort() {
    if (!done_) abortRequested_ = true;
}

namespace detail {

void CallAccess::setStatusLine(HttpCall& c, std::string line, int status) {
    c.headers_.clear();
    c.statusLine_ = std::move(line);
    c.status_ = status;
    c.headers_.add("STATUS", c.statusLine_);
}

void CallAccess::resetResponse(HttpCall& c) {
    c.headers_.clear();
    c.statusLine_.clear();
    c.status_ = 0;
    c.body_.clear();
}

void CallAccess::setProgress(HttpCall& c, uint64_t downloadTotal, uint64_t uploadNow, uint64_t uploadTotal) {
    c.downloadTotal_ = downloadTotal;
    c.uploadNow_ = uploadNow;
    c.uploadTotal_ = uploadTotal;
}

void CallAccess::finish(HttpCall& c) {
    if (c.done_) return;
    c.done_ = true;
    if (c.failure_ == CallFailure::None && c.status_ >= 400) {
        c.failure_ = CallFailure::Status;
        c.error_ = c.statusLine_.empty() ? "HTTP error " + std::to_string(c.status_) : c.statusLine_;
    }
}

void CallAccess::fail(HttpCall& c, CallFailure failure, std::string error) {
    if (c.done_) return;
    c.failure_ = failure;
    c.error_ = error.empty() ? "request failed" : std::move(error);
    c.done_ = true;
}

}  // namespace detail
}  // namespace platform::net
