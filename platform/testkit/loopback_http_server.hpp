#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: binds port 0, answers with scripted replies
// (status, headers, body, delay, a drop mid-body, silence), records every raw request and stops by
// itself after its lifetime, so a forgotten server never outlives its test for long.
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/http_headers.hpp"

namespace platform::testkit {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        int delayMs = 0;               // real milliseconds before the answer starts
        bool dropMidBody = false;      // promise the whole body, send the first half, close
        bool neverAnswer = false;      // read the request and stay silent
        bool addContentLength = true;  // "Content-Length" for the body (not for a drop)

        static Reply text(int status, std::string reason, std::string body);
    };

    struct Request {
        std::string method;
        std::string target;  // as sent, query included
        std::string version;
        net::HttpHeaders headers;  // in the order sent
        std::string body;          // after de-chunking
        std::string raw;           // head and body bytes as received
    };

    explicit LoopbackHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(20));
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "/") const;

    // Replies for a method and a path (the target without its query). Queued replies are used
    // once each; then the standing reply; then 404.
    void reply(const std::string& method, const std::string& path, Reply r);
    void replyAlways(const std::string& method, const std::string& path, Reply r);

    std::vector<Request> requests() const;
    size_t requestCount() const;

    // Closes every connection and ends the thread; also done by the destructor.
    void stop();

private:
    struct Connection;
    void run(std::chrono::steady_clock::time_point deadline);
    Reply pick(const Request& request);
    bool serve(Connection& c, std::chrono::steady_clock::time_point now);

    int listenFd_ = -1;
    int wakeRead_ = -1, wakeWrite_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Reply>> queued_;
    std::map<std::string, Reply> always_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace platform::testkit
