#pragma once
// The transports' write access to a call.
#include <string>

#include "platform/net/http_call.hpp"

namespace platform::net::detail {

struct CallAccess {
    static void setStatusLine(HttpCall& c, std::string line, int status);
    static void addHeader(HttpCall& c, std::string name, std::string value) {
        c.headers_.add(std::move(name), std::move(value));
    }
    static void resetResponse(HttpCall& c);
    static Bytes& body(HttpCall& c) { return c.body_; }
    static void setProgress(HttpCall& c, uint64_t downloadTotal, uint64_t uploadNow, uint64_t uploadTotal);
    // Marks the call done; a status of 400 or more without another failure becomes a Status error.
    static void finish(HttpCall& c);
    static void fail(HttpCall& c, CallFailure failure, std::string error);
};

}  // namespace platform::net::detail
