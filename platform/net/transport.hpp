#pragma once
// Where calls go: the libcurl transport, or a scripted fake for tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_call.hpp"

namespace platform::net {

class Transport {
public:
    virtual ~Transport() = default;

    // Takes the call over; nothing about it changes before the next poll.
    virtual void start(std::shared_ptr<HttpCall> call) = 0;
    // Phase 1: moves the transfers on and finishes the calls that are done.
    void poll();
    // Ends every call at once as Aborted.
    void abortAll();
    // Calls started and not yet finished.
    size_t inFlight() const { return activeCount() + refused_.size(); }
    // Fails the call at the next poll, never at once.
    void refuse(std::shared_ptr<HttpCall> call, CallFailure failure, std::string error);

protected:
    virtual void pollActive() = 0;
    virtual void abortActive() = 0;
    virtual size_t activeCount() const = 0;

private:
    struct Refused {
        std::shared_ptr<HttpCall> call;
        CallFailure failure;
        std::string error;
    };
    std::vector<Refused> refused_;
};

}  // namespace platform::net
