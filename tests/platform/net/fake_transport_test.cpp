// Scripted replies without a socket.
#include <gtest/gtest.h>

#include "platform/net/fake_transport.hpp"
#include "platform/net/net_system.hpp"
#include "platform/testkit/engine_test.hpp"

namespace platform::net {
namespace {

class FakeTransportTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fake = &net().useFakeTransport();
    }
    FakeTransport* fake = nullptr;
};

TEST_F(FakeTransportTest, RepliesAfterTheirLatencyAndRecordsRequests) {
    const std::string url = "https://ingest.example/v1/batch";
    FakeReply first = FakeReply::withStatus(429, "Too Many Requests");
    first.headers.add("Retry-After", "120");
    first.latencyFrames = 3;
    fake->reply("POST", url, first);
    fake->replyAlways("POST", url, FakeReply::ok("done"));

    HttpRequest r = HttpRequest::post(url, std::string("body"));
    r.headers.add("X-ZEPH-Key", "k");
    auto call = send(r);
    step(2);
    EXPECT_FALSE(call->isDone());
    step();
    ASSERT_TRUE(call->isDone());
    EXPECT_EQ(call->failure(), CallFailure::Status);
    EXPECT_EQ(call->error(), "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(call->headers().get("retry-after"), "120");

    for (int i = 0; i < 2; ++i) {  // the standing reply repeats
        auto again = send(r);
        step();
        EXPECT_EQ(again->text(), "done");
        EXPECT_EQ(again->error(), "");
    }
    ASSERT_EQ(fake->requests().size(), 3u);
    EXPECT_EQ(fake->requests()[0].headers.get("X-ZEPH-Key"), "k");
    EXPECT_EQ(fake->requests()[0].body, (Bytes{'b', 'o', 'd', 'y'}));
}

TEST_F(FakeTransportTest, UnscriptedErrorsHangsAndAborts) {
    auto unscripted = send(HttpRequest::get("https://nowhere.example/"));
    FakeReply broken;
    broken.transportError = "connection reset";
    fake->reply("GET", "https://a.example/", broken);
    auto reset = send(HttpRequest::get("https://a.example/"));
    step();
    EXPECT_EQ(unscripted->error(), "no scripted reply for GET https://nowhere.example/");
    EXPECT_EQ(reset->failure(), CallFailure::Transport);
    EXPECT_EQ(reset->error(), "connection reset");

    FakeReply hang;
    hang.hang = true;
    fake->replyAlways("GET", "https://slow.example/", hang);
    HttpRequest timed = HttpRequest::get("https://slow.example/");
    timed.timeoutSeconds = 0.5;
    auto timesOut = send(timed);
    auto aborted = send(HttpRequest::get("https://slow.example/"));
    step(10);
    aborted->abort();
    step();
    EXPECT_EQ(aborted->failure(), CallFailure::Aborted);
    EXPECT_FALSE(timesOut->isDone());
    stepUntil([&] { return timesOut->isDone(); }, 40, "time-out");  // 0.5 s of frames
    EXPECT_EQ(timesOut->failure(), CallFailure::Timeout);
    EXPECT_GE(frame(), 30);
}

}  // namespace
}  // namespace platform::net
