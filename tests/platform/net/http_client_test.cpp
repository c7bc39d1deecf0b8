// The libcurl client against a loopback server started by each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/gzip.hpp"
#include "platform/net/net_system.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/testkit/loopback_http_server.hpp"

namespace platform::net {
namespace {

using testkit::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

class HttpClientTest : public testkit::EngineTest {
protected:
    std::shared_ptr<HttpCall> run(HttpRequest request, int maxFrames = 3000) {
        auto call = send(std::move(request));
        stepUntil([&] { return call->isDone(); }, maxFrames, "call done");
        return call;
    }
    std::vector<std::string> names(const HttpHeaders& h) {
        std::vector<std::string> out;
        for (const auto& f : h.fields()) out.push_back(f.first);
        return out;
    }

    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, SendsExactlyTheGivenHeaders) {
    struct Case {
        std::string method;
        std::string body;
        HttpHeaders headers;
        std::vector<std::string> expected;
    };
    std::string big(3 << 19, 'x');  // above libcurl's threshold for "Expect: 100-continue"
    std::vector<Case> cases = {
        {"GET", "", {{"X-A", "1"}, {"x-b", "two"}}, {"Host", "X-A", "x-b"}},
        {"POST", big, {{"X-ZEPH-Key", "abc123"}}, {"Host", "X-ZEPH-Key", "Content-Length"}},
        {"POST",
         "{}",
         {{"Content-Type", "application/json"}, {"X-Support-Token", "t"}},
         {"Host", "Content-Type", "X-Support-Token", "Content-Length"}},
        {"POST", "", {}, {"Host", "Content-Length"}},
        {"PUT", "v", {}, {"Host", "Content-Length"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + std::to_string(c.body.size()));
        server.reply(c.method, "/echo", Reply::text(200, "OK", "fine"));
        HttpRequest r;
        r.method = c.method;
        r.url = server.url("/echo?q=1");
        r.headers = c.headers;
        r.body.assign(c.body.begin(), c.body.end());
        auto call = run(r);
        EXPECT_EQ(call->error(), "");
        EXPECT_EQ(call->text(), "fine");
        auto got = server.requests().back();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.target, "/echo?q=1");
        EXPECT_EQ(names(got.headers), c.expected);
        EXPECT_EQ(got.body, c.body);
        for (const auto& [name, value] : c.headers.fields()) EXPECT_EQ(got.headers.get(name), value);
    }
}

TEST_F(HttpClientTest, ReadsStatusLineAndHeadersCaseInsensitively) {
    Reply reply = Reply::text(200, "OK", "hello");
    reply.headers = {{"X-Custom", "a"}, {"x-custom", "b"}, {"Content-Type", "text/plain"}};
    server.reply("GET", "/", reply);
    auto call = run(HttpRequest::get(server.url()));
    EXPECT_EQ(call->status(), 200);
    EXPECT_EQ(call->statusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(call->headers().get("STATUS"), "HTTP/1.1 200 OK");
    EXPECT_EQ(call->headers().get("content-type"), "text/plain");
    EXPECT_EQ(call->headers().get("X-CUSTOM"), "a, b");
    EXPECT_FALSE(call->headers().get("Missing").has_value());
    EXPECT_EQ(call->failure(), CallFailure::None);
}

TEST_F(HttpClientTest, ErrorStatusSetsErrorAndKeepsTheBody) {
    struct Case {
        int status;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{{400, "Bad Request"},
                                           {404, "Not Found"},
                                           {429, "Too Many Requests"},
                                           {503, "Service Unavailable"}}) {
        SCOPED_TRACE(c.status);
        Reply reply = Reply::text(c.status, c.reason, "why");
        reply.headers = {{"Retry-After", "120"}};
        server.reply("POST", "/v1/batch", reply);
        auto call = run(HttpRequest::post(server.url("/v1/batch"), std::string("x")));
        EXPECT_EQ(call->status(), c.status);
        EXPECT_EQ(call->failure(), CallFailure::Status);
        EXPECT_EQ(call->error(), "HTTP/1.1 " + std::to_string(c.status) + " " + c.reason);
        EXPECT_EQ(call->text(), "why");
        EXPECT_EQ(call->headers().get("retry-after"), "120");
        EXPECT_EQ(call->headers().get("RETRY-AFTER"), "120");
    }
}

TEST_F(HttpClientTest, GzipBodyComesBackAsSent) {
    std::string json = R"({"events":[{"id":"1"}]})";
    codec::Bytes packed = codec::gzip::compress(codec::asBytes(json));
    Reply reply = Reply::text(200, "OK", std::string(packed.begin(), packed.end()));
    reply.headers = {{"Content-Encoding", "gzip"}};
    server.reply("POST", "/v1/batch", reply);
    auto call = run(HttpRequest::post(server.url("/v1/batch"), packed));
    EXPECT_EQ(call->body(), packed);
    EXPECT_EQ(server.requests().back().body, std::string(packed.begin(), packed.end()));
    EXPECT_FALSE(server.requests().back().headers.has("Accept-Encoding"));
}

TEST_F(HttpClientTest, MultipartFormCarriesFieldsAndFiles) {
    server.reply("POST", "/form", Reply::text(200, "OK", ""));
    HttpRequest r;
    r.method = "POST";
    r.url = server.url("/form");
    r.form.push_back(FormPart::field("issue", "Other"));
    r.form.push_back(FormPart::file("shot", Bytes{0xFF, 0xD8, 0x00, 0x01}, "shot.jpg", "image/jpeg"));
    auto call = run(r);
    ASSERT_EQ(call->error(), "");
    auto got = server.requests().back();
    EXPECT_EQ(got.headers.getOr("Content-Type", "").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_FALSE(got.headers.has("Expect"));
    EXPECT_NE(got.body.find("Content-Disposition: form-data; name=\"issue\"\r\n\r\nOther\r\n"),
              std::string::npos);
    EXPECT_NE(got.body.find("name=\"shot\"; filename=\"shot.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"
                            "\xFF\xD8" +
                            std::string(1, '\0') + "\x01"),
              std::string::npos);
}

TEST_F(HttpClientTest, SilentOrSlowServersHitTheTimeOut) {
    Reply slow = Reply::text(200, "OK", "late");
    slow.delayMs = 10000;
    Reply silent;
    silent.neverAnswer = true;
    for (const Reply& reply : {slow, silent}) {
        server.reply("GET", "/slow", reply);
        HttpRequest r = HttpRequest::get(server.url("/slow"));
        r.timeoutSeconds = 0.05;
        auto call = run(r, 2000);
        EXPECT_EQ(call->failure(), CallFailure::Timeout);
        EXPECT_NE(call->error().find("timed out"), std::string::npos);
    }
    EXPECT_EQ(net().inFlightCount(), 0u);
}

TEST_F(HttpClientTest, ConnectionDroppedMidBodyFailsClearly) {
    Reply drop = Reply::text(200, "OK", std::string(1000, 'b'));
    drop.dropMidBody = true;
    server.reply("GET", "/drop", drop);
    auto call = run(HttpRequest::get(server.url("/drop")));
    EXPECT_EQ(call->failure(), CallFailure::Transport);
    EXPECT_NE(call->error().find("closed before the whole body arrived"), std::string::npos);
    EXPECT_EQ(call->status(), 200);
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    int port = server.port();
    server.stop();
    auto call = run(HttpRequest::get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(call->failure(), CallFailure::Transport);
    EXPECT_FALSE(call->error().empty());
}

TEST_F(HttpClientTest, AbortAndRestartEndCallsInFlight) {
    Reply silent;
    silent.neverAnswer = true;
    server.replyAlways("GET", "/hang", silent);
    auto call = send(HttpRequest::get(server.url("/hang")));
    stepUntil([&] { return server.requestCount() == 1; }, 2000, "request arrived");
    call->abort();
    EXPECT_FALSE(call->isDone());  // state changes at the next poll
    step();
    EXPECT_EQ(call->failure(), CallFailure::Aborted);
    EXPECT_EQ(call->error(), "aborted");

    auto second = send(HttpRequest::get(server.url("/hang")));
    step();
    inAppRestart();
    EXPECT_EQ(second->failure(), CallFailure::Aborted);
    EXPECT_EQ(net().inFlightCount(), 0u);
}

TEST_F(HttpClientTest, ProgressRisesToOne) {
    std::string body(3 << 20, 'p');
    server.reply("POST", "/big", Reply::text(200, "OK", body));
    auto call = send(HttpRequest::post(server.url("/big"), std::string(1 << 20, 'u')));
    EXPECT_EQ(call->downloadProgress(), 0.0f);
    EXPECT_EQ(call->uploadProgress(), 0.0f);
    float lastDown = 0;
    stepUntil(
        [&] {
            EXPECT_GE(call->downloadProgress(), lastDown);
            lastDown = call->downloadProgress();
            return call->isDone();
        },
        5000, "big call done");
    EXPECT_EQ(call->error(), "");
    EXPECT_EQ(call->downloadedBytes(), body.size());
    EXPECT_EQ(call->downloadProgress(), 1.0f);
    EXPECT_EQ(call->uploadProgress(), 1.0f);
}

TEST_F(HttpClientTest, BadRequestsAndRemoteHostsAreRefusedOnTheNextFrame) {
    struct Case {
        HttpRequest request;
        CallFailure failure;
        std::string error;
    };
    HttpRequest badHeader = HttpRequest::get(server.url());
    badHeader.headers.add("X-Bad", "a\r\nInjected: 1");
    HttpRequest both = HttpRequest::post(server.url(), std::string("body"));
    both.form.push_back(FormPart::field("k", "v"));
    std::vector<Case> cases = {
        {HttpRequest::get("http://example.com/"), CallFailure::NetworkDisabled, "network disabled"},
        {HttpRequest::get("https://10.0.0.1:8443/x"), CallFailure::NetworkDisabled, "network disabled"},
        {HttpRequest::get(""), CallFailure::InvalidRequest, "invalid request: empty URL"},
        {HttpRequest::get("ftp://127.0.0.1/file"), CallFailure::InvalidRequest,
         "unsupported URL scheme: ftp://127.0.0.1/file"},
        {badHeader, CallFailure::InvalidRequest, "invalid request: bad header \"X-Bad\""},
        {both, CallFailure::InvalidRequest, "invalid request: both a body and form parts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.url);
        auto call = send(c.request);
        EXPECT_FALSE(call->isDone());
        step();
        EXPECT_TRUE(call->isDone());
        EXPECT_EQ(call->failure(), c.failure);
        EXPECT_EQ(call->error(), c.error);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, RedirectToARemoteHostIsRefused) {
    Reply redirect = Reply::text(302, "Found", "");
    redirect.headers = {{"Location", "http://192.0.2.1/elsewhere"}};
    server.reply("GET", "/moved", redirect);
    auto call = run(HttpRequest::get(server.url("/moved")));
    EXPECT_EQ(call->failure(), CallFailure::NetworkDisabled);
    EXPECT_EQ(call->error(), "network disabled");
}

TEST_F(HttpClientTest, UnreachableNetworkFailsEveryCall) {
    net().setReachability([] { return false; });
    auto call = send(HttpRequest::get(server.url()));
    step();
    EXPECT_EQ(call->failure(), CallFailure::Unreachable);
    EXPECT_EQ(call->error(), "network unreachable");
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace platform::net
