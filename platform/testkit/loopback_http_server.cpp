#include "platform/testkit/loopback_http_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace platform::testkit {

using Clock = std::chrono::steady_clock;

struct LoopbackHttpServer::Connection {
    int fd = -1;
    std::string in;
    std::string out;
    size_t outSent = 0;
    Clock::time_point sendAt;
    bool responding = false;
    bool silent = false;
    bool closeAfter = false;
    bool closed = false;
};

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// 1: a whole request was taken from `in`; 0: more bytes are needed; -1: not HTTP.
int parseRequest(std::string& in, LoopbackHttpServer::Request& out) {
    size_t headEnd = in.find("\r\n\r\n");
    if (headEnd == std::string::npos) return 0;
    std::string head = in.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t a = requestLine.find(' ');
    size_t b = a == std::string::npos ? a : requestLine.find(' ', a + 1);
    if (b == std::string::npos) return -1;
    out.method = requestLine.substr(0, a);
    out.target = requestLine.substr(a + 1, b - a - 1);
    out.version = requestLine.substr(b + 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) out.headers.add(line.substr(0, colon), trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    size_t bodyStart = headEnd + 4;
    size_t consumed = bodyStart;
    out.body.clear();
    auto te = out.headers.get("Transfer-Encoding");
    if (te && te->find("chunked") != std::string::npos) {
        size_t p = bodyStart;
        while (true) {
            size_t sizeEnd = in.find("\r\n", p);
            if (sizeEnd == std::string::npos) return 0;
            size_t size = std::strtoul(in.substr(p, sizeEnd - p).c_str(), nullptr, 16);
            p = sizeEnd + 2;
            if (size == 0) {
                size_t trailerEnd = in.find("\r\n", p);
                if (trailerEnd == std::string::npos) return 0;
                consumed = trailerEnd + 2;
                break;
            }
            if (in.size() < p + size + 2) return 0;
            out.body += in.substr(p, size);
            p += size + 2;
        }
    } else {
        size_t length = std::strtoul(out.headers.getOr("Content-Length", "0").c_str(), nullptr, 10);
        if (in.size() < bodyStart + length) return 0;
        out.body = in.substr(bodyStart, length);
        consumed = bodyStart + length;
    }
    out.raw = in.substr(0, consumed);
    in.erase(0, consumed);
    return 1;
}

std::string buildResponse(const LoopbackHttpServer::Reply& r, bool& closeAfter) {
    std::string s = "HTTP/1.1 " + std::to_string(r.status);
    if (!r.reason.empty()) s += " " + r.reason;
    s += "\r\n";
    bool hasLength = false;
    closeAfter = r.dropMidBody;
    for (const auto& [name, value] : r.headers) {
        s += name + ": " + value + "\r\n";
        if (net::HttpHeaders::sameName(name, "Content-Length")) hasLength = true;
        if (net::HttpHeaders::sameName(name, "Connection") && value == "close") closeAfter = true;
    }
    if (!hasLength && (r.addContentLength || r.dropMidBody)) {
        s += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
        hasLength = true;
    }
    if (!hasLength) closeAfter = true;  // the body ends when the connection does
    s += "\r\n";
    s += r.dropMidBody ? r.body.substr(0, r.body.size() / 2) : r.body;
    return s;
}

int msUntil(Clock::time_point t, Clock::time_point now) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - now).count();
    return int(std::clamp<long long>(ms + 1, 0, 1000));
}

}  // namespace

LoopbackHttpServer::Reply LoopbackHttpServer::Reply::text(int status, std::string reason, std::string body) {
    Reply r;
    r.status = status;
    r.reason = std::move(reason);
    r.body = std::move(body);
    return r;
}

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds lifetime) {
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
    int one = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        listen(listenFd_, 16) != 0) {
        close(listenFd_);
        throw std::runtime_error("loopback server: bind or listen failed");
    }
    socklen_t len = sizeof(addr);
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        close(listenFd_);
        throw std::runtime_error("loopback server: pipe failed");
    }
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    auto deadline = Clock::now() + lifetime;
    thread_ = std::thread([this, deadline] { run(deadline); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop();
    if (wakeRead_ >= 0) close(wakeRead_);
    if (wakeWrite_ >= 0) close(wakeWrite_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::reply(const std::string& method, const std::string& path, Reply r) {
    std::lock_guard lock(mutex_);
    queued_[method + " " + path].push_back(std::move(r));
}

void LoopbackHttpServer::replyAlways(const std::string& method, const std::string& path, Reply r) {
    std::lock_guard lock(mutex_);
    always_[method + " " + path] = std::move(r);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackHttpServer::stop() {
    if (!thread_.joinable()) return;
    char b = 1;
    [[maybe_unused]] auto n = write(wakeWrite_, &b, 1);
    thread_.join();
}

LoopbackHttpServer::Reply LoopbackHttpServer::pick(const Request& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    std::string path = request.target.substr(0, request.target.find('?'));
    std::string key = request.method + " " + path;
    if (auto q = queued_.find(key); q != queued_.end() && !q->second.empty()) {
        Reply r = std::move(q->second.front());
        q->second.erase(q->second.begin());
        return r;
    }
    if (auto a = always_.find(key); a != always_.end()) return a->second;
    return Reply::text(404, "Not Found", "no reply for " + key);
}

bool LoopbackHttpServer::serve(Connection& c, Clock::time_point now) {
    while (!c.closed && !c.silent) {
        if (!c.responding) {
            Request r;
            int state = parseRequest(c.in, r);
            if (state == 0) return true;
            if (state < 0) return false;
            Reply reply = pick(r);
            if (reply.neverAnswer) {
                c.silent = true;
                return true;
            }
            c.out = buildResponse(reply, c.closeAfter);
            c.outSent = 0;
            c.sendAt = now + std::chrono::milliseconds(reply.delayMs);
            c.responding = true;
        }
        if (now < c.sendAt) return true;
        ssize_t n = send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        c.outSent += size_t(n);
        if (c.outSent < c.out.size()) return true;
        c.responding = false;
        c.out.clear();
        if (c.closeAfter) return false;
    }
    return !c.closed;
}

void LoopbackHttpServer::run(Clock::time_point deadline) {
    std::vector<Connection> conns;
    while (true) {
        auto now = Clock::now();
        if (now >= deadline) break;
        int timeout = std::min(50, msUntil(deadline, now));
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (auto& c : conns) {
            short events = POLLIN;
            if (c.responding && !c.silent) {
                if (now >= c.sendAt) {
                    events |= POLLOUT;
                } else {
                    timeout = std::min(timeout, msUntil(c.sendAt, now));
                }
            }
            fds.push_back({c.fd, events, 0});
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
        if (fds[0].revents) break;
        if (fds[1].revents & POLLIN) {
            while (true) {
                int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                Connection c;
                c.fd = fd;
                conns.push_back(std::move(c));
            }
        }
        now = Clock::now();
        for (size_t i = 0; i < conns.size(); ++i) {
            Connection& c = conns[i];
            short revents = i + 2 < fds.size() ? fds[i + 2].revents : 0;
            if (revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[16384];
                while (true) {
                    ssize_t n = recv(c.fd, buf, sizeof(buf), 0);
                    if (n > 0) {
                        c.in.append(buf, size_t(n));
                        continue;
                    }
                    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) c.closed = true;
                    break;
                }
            }
            if (!c.closed && !serve(c, now)) c.closed = true;
        }
        for (auto it = conns.begin(); it != conns.end();) {
            if (it->closed) {
                close(it->fd);
                it = conns.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : conns) close(c.fd);
    close(listenFd_);
    listenFd_ = -1;
}

}  // namespace platform::testkit
