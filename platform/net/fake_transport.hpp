#pragma once
// Scripted replies per method and URL, for tests that need no socket. Replies arrive after a
// number of frames; the request's time-out counts the engine's real time (virtual in tests).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/transport.hpp"

namespace platform::net {

struct FakeReply {
    int status = 200;
    std::string reason = "OK";
    HttpHeaders headers;
    Bytes body;
    int latencyFrames = 1;       // at least 1
    std::string transportError;  // non-empty: the call fails with this text instead
    bool hang = false;           // never answers (a time-out still ends the call)

    static FakeReply ok(const std::string& body);
    static FakeReply withStatus(int status, std::string reason);
};

class FakeTransport : public Transport {
public:
    // Queued replies are used once each, in order.
    void reply(const std::string& method, const std::string& url, FakeReply reply);
    // Used whenever the queue for this method and URL is empty.
    void replyAlways(const std::string& method, const std::string& url, FakeReply reply);

    // Every request started, in order.
    const std::vector<HttpRequest>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    void start(std::shared_ptr<HttpCall> call) override;

protected:
    void pollActive() override;
    void abortActive() override;
    size_t activeCount() const override { return active_.size(); }

private:
    struct Active {
        std::shared_ptr<HttpCall> call;
        FakeReply reply;
        bool scripted = true;
        int framesLeft = 1;
        double startRealTime = 0;
    };
    static std::string key(const std::string& method, const std::string& url) { return method + " " + url; }

    std::map<std::string, std::vector<FakeReply>> queued_;
    std::map<std::string, FakeReply> always_;
    std::vector<HttpRequest> requests_;
    std::vector<Active> active_;
};

}  // namespace platform::net
