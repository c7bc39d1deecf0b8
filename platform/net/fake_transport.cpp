#include "platform/net/fake_transport.hpp"

#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/net/detail/call_access.hpp"

namespace platform::net {

using detail::CallAccess;

FakeReply FakeReply::ok(const std::string& body) {
    FakeReply r;
    r.body.assign(body.begin(), body.end());
    return r;
}

FakeReply FakeReply::withStatus(int status, std::string reason) {
    FakeReply r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

void FakeTransport::reply(const std::string& method, const std::string& url, FakeReply reply) {
    queued_[key(method, url)].push_back(std::move(reply));
}

void FakeTransport::replyAlways(const std::string& method, const std::string& url, FakeReply reply) {
    always_[key(method, url)] = std::move(reply);
}

void FakeTransport::start(std::shared_ptr<HttpCall> call) {
    requests_.push_back(call->request());
    Active a;
    a.call = std::move(call);
    a.startRealTime = Time::realTime();
    std::string k = key(a.call->request().method, a.call->request().url);
    if (auto q = queued_.find(k); q != queued_.end() && !q->second.empty()) {
        a.reply = std::move(q->second.front());
        q->second.erase(q->second.begin());
    } else if (auto al = always_.find(k); al != always_.end()) {
        a.reply = al->second;
    } else {
        a.scripted = false;
    }
    a.framesLeft = std::max(1, a.reply.latencyFrames);
    active_.push_back(std::move(a));
}

void FakeTransport::pollActive() {
    double now = Time::realTime();
    std::vector<Active> still;
    for (Active& a : active_) {
        HttpCall& call = *a.call;
        const HttpRequest& r = call.request();
        if (call.abortRequested()) {
            CallAccess::fail(call, CallFailure::Aborted, "aborted");
            continue;
        }
        bool due = --a.framesLeft <= 0 && !a.reply.hang;
        if (!due) {
            if (r.timeoutSeconds > 0 && now - a.startRealTime >= r.timeoutSeconds) {
                CallAccess::fail(call, CallFailure::Timeout, "request timed out");
                continue;
            }
            still.push_back(std::move(a));
            continue;
        }
        if (!a.scripted) {
            CallAccess::fail(call, CallFailure::Transport, "no scripted reply for " + r.method + " " + r.url);
        } else if (!a.reply.transportError.empty()) {
            CallAccess::fail(call, CallFailure::Transport, a.reply.transportError);
        } else {
            std::string line = "HTTP/1.1 " + std::to_string(a.reply.status);
            if (!a.reply.reason.empty()) line += " " + a.reply.reason;
            CallAccess::setStatusLine(call, line, a.reply.status);
            for (const auto& [name, value] : a.reply.headers.fields())
                CallAccess::addHeader(call, name, value);
            CallAccess::body(call) = a.reply.body;
            CallAccess::finish(call);
        }
    }
    active_ = std::move(still);
}

void FakeTransport::abortActive() {
    for (Active& a : active_) CallAccess::fail(*a.call, CallFailure::Aborted, "aborted");
    active_.clear();
}

}  // namespace platform::net
