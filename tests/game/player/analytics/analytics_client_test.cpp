/*
 * Exercises the upload side of the client: when a batch starts, what it contains, and what happens
 * to the queue once the server answers. Records go in through the fixture, the loopback server
 * captures the requests, and the tests compare those with the queue, the file and the retry state.
 * Tests that measure waits freeze UTC and advance it by hand, so they check the exact second at
 * which uploads resume.
 */
#include "player/analytics/analytics_client.hpp"

#include <gtest/gtest.h>

#include "tests/game/player/analytics/analytics_client_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::TimeSpan;

TEST_F(AnalyticsClientTest, FiftiethRecordUploadsOneGzipBatchWithOnlyTheKeyHeader) {
    Make();
    RecordRange(0, 49);
    // Forty-nine records leave the client idle; the next one reaches the threshold of fifty and
    // starts the upload inside Record, without a Flush.
    EXPECT_FALSE(client->IsSending());
    client->Record(Rec(49));
    ASSERT_TRUE(client->IsSending());
    EXPECT_EQ(client->SendingCount(), 50);
    // The lines are copied while the batch is in flight, because a successful completion empties
    // the queue and nothing would be left to compare the body with.
    const std::vector<std::string> sentLines = client->Queue();
    ASSERT_TRUE(WaitIdle());

    ASSERT_EQ(Requests(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, kIngestPath);
    EXPECT_EQ(request.headers.get("X-ZEPH-Key").value_or(""), kIngestKey);
    for (const auto& [name, value] : request.headers.fields()) {
        // These three are added by the HTTP transport. Any other header besides the key fails the
        // test, so a new header in the client has to be allowed here on purpose.
        const bool transportOwn = platform::net::HttpHeaders::sameName(name, "Host") ||
                                  platform::net::HttpHeaders::sameName(name, "Content-Length") ||
                                  platform::net::HttpHeaders::sameName(name, "Accept");
        EXPECT_TRUE(transportOwn || platform::net::HttpHeaders::sameName(name, "X-ZEPH-Key"))
            << "unexpected header " << name << ": " << value;
    }

    // The body is the queued lines joined as they stand.
    std::string expected = "{\"events\":[";
    for (size_t i = 0; i < sentLines.size(); ++i) expected += (i ? "," : "") + sentLines[i];
    EXPECT_EQ(BatchText(request), expected + "]}");
    const auto events = BatchEvents(request);
    ASSERT_EQ(events.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(events[size_t(i)].at("id"), "rec-" + std::to_string(i));
        EXPECT_EQ(events[size_t(i)].at("seq"), i);
        EXPECT_EQ(events[size_t(i)].at("installId"), client->InstallId());
        EXPECT_EQ(events[size_t(i)].at("sessionId"), client->SessionId());
    }
    // Key order: the record's own keys, then the three stamps.
    std::vector<std::string> keys;
    for (auto it = events[0].begin(); it != events[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "params", "installId", "sessionId", "seq"}));

    EXPECT_TRUE(client->Queue().empty());
    EXPECT_FALSE(platform::io::files().exists(client->QueuePath()));
    EXPECT_FALSE(logs().contains(kIngestKey));
}

TEST_F(AnalyticsClientTest, OneFlushSendsTwoHundredThenTheRestFollowsAtOnce) {
    Make();
    // Being offline lets the queue grow past fifty without an upload, which is how a backlog
    // larger than one batch is built.
    app().IsConnectedToNetwork = false;
    RecordRange(0, 250);
    step(2);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(client->Queue().size(), 250u);

    app().IsConnectedToNetwork = true;
    client->Flush();
    // A batch holds at most 200 records. Of the 250 queued, the remaining 50 must follow from the
    // first completion, as the test calls Flush once.
    EXPECT_EQ(client->SendingCount(), 200);
    ASSERT_TRUE(
        stepUntil([&] { return client->Queue().empty() && !client->IsSending(); }, 3000, "both batches"));
    ASSERT_EQ(Requests(), 2u);
    EXPECT_EQ(BatchEvents(server.requests()[0]).size(), 200u);
    EXPECT_EQ(BatchEvents(server.requests()[1]).size(), 50u);
    EXPECT_EQ(BatchEvents(server.requests()[1])[0].at("id"), "rec-200");
}

// One server answer and the client state expected after it. The cases show that a kept batch
// doubles the next wait from 30 to 60 seconds, even when Retry-After set the current one, while a
// rejected batch leaves it at 30.
struct FailureCase {
    const char* label;
    Server::Reply reply;
    // True when the fifty records must still be queued after the answer.
    bool kept;
    double blockedSeconds;  // the wait set by this failure
    double nextRetrySeconds;
};

Server::Reply WithRetryAfter(int status, const char* reason, const char* retryAfter) {
    auto reply = Server::Reply::text(status, reason, "");
    reply.headers.emplace_back("Retry-After", retryAfter);
    return reply;
}

// The status says 200 but the connection breaks inside the 4000-byte body, so this checks that an
// incomplete response counts as a failure and the batch is kept.
Server::Reply Dropped() {
    auto reply = Server::Reply::text(200, "OK", std::string(4000, 'x'));
    reply.dropMidBody = true;
    return reply;
}

TEST_F(AnalyticsClientTest, FailedBatchesAreKeptAndBackOffWhileRejectedOnesAreDropped) {
    const FailureCase cases[] = {
        {"429 with Retry-After 120", WithRetryAfter(429, "Too Many Requests", "120"), true, 120, 60},
        {"429 with Retry-After 5000", WithRetryAfter(429, "Too Many Requests", "5000"), true, 900, 60},
        {"503 without Retry-After", Server::Reply::text(503, "Unavailable", ""), true, 30, 60},
        {"500 with a date Retry-After", WithRetryAfter(500, "Error", "Wed, 21 Oct 2026 07:28:00 GMT"), true,
         30, 60},
        {"408", Server::Reply::text(408, "Timeout", ""), true, 30, 60},
        {"dropped connection", Dropped(), true, 30, 60},
        {"400", Server::Reply::text(400, "Bad Request", ""), false, 0, 30},
        {"404", Server::Reply::text(404, "Not Found", ""), false, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        clock().freezeUtc(true);
        Make();
        // This answer serves one request. The retry further down then meets the standing 200 reply
        // set by the base fixture.
        server.reply("POST", kIngestPath, c.reply);
        // The server is shared by all cases and its count keeps growing, so each case measures the
        // difference.
        const size_t before = Requests();
        RecordRange(0, 50);
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(Requests(), before + 1);
        EXPECT_EQ(client->Queue().size(), c.kept ? 50u : 0u);
        EXPECT_EQ(client->RetrySeconds(), c.nextRetrySeconds);
        if (c.kept) {
            EXPECT_DOUBLE_EQ(SecondsBlocked(), c.blockedSeconds);
            EXPECT_EQ(FileLines().size(), 50u);
            // Blocked until the wait has passed, then the next trigger uploads.
            client->Flush();
            EXPECT_FALSE(client->IsSending());
            // Stops one second short of the limit: with a wait of 120, Flush is still refused at
            // 119 and accepted at exactly 120.
            clock().advanceUtc(TimeSpan::fromSeconds(c.blockedSeconds - 1));
            client->Flush();
            EXPECT_FALSE(client->IsSending());
            clock().advanceUtc(TimeSpan::fromSeconds(1));
            client->Flush();
            EXPECT_TRUE(client->IsSending());
            ASSERT_TRUE(WaitIdle());
            EXPECT_TRUE(client->Queue().empty());
            EXPECT_EQ(client->RetrySeconds(), 30);
            EXPECT_EQ(client->RetryAfterUtc(), platform::base::DateTime::minValue());
        } else {
            EXPECT_FALSE(platform::io::files().exists(client->QueuePath()));
        }
        // Leaves no records behind for the client of the next case, even if an expectation above
        // has failed.
        client->Clear();
        client.reset();
        clock().freezeUtc(false);
    }
}

TEST_F(AnalyticsClientTest, BackOffDoublesUpToFifteenMinutesAndOneSuccessResetsIt) {
    clock().freezeUtc(true);
    Make();
    server.replyAlways("POST", kIngestPath, Server::Reply::text(503, "Unavailable", ""));
    RecordRange(0, 50);
    std::vector<double> waits;
    // The first of the seven failures comes from the fiftieth record, the other six from Flush.
    // The last round does not flush, so the server can be switched to success before the next
    // upload starts.
    for (int attempt = 0; attempt < 7; ++attempt) {
        ASSERT_TRUE(WaitIdle());
        waits.push_back(SecondsBlocked());
        // Moving on by exactly the measured wait is enough to let the next Flush through.
        clock().advanceUtc(TimeSpan::fromSeconds(waits.back()));
        if (attempt < 6) client->Flush();
    }
    // Doubling 480 would give 960, which is capped at 900 seconds and stays there.
    EXPECT_EQ(waits, (std::vector<double>{30, 60, 120, 240, 480, 900, 900}));
    server.replyAlways("POST", kIngestPath, Server::Reply::text(200, "OK", ""));
    client->Flush();
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(client->Queue().empty());
    EXPECT_EQ(client->RetrySeconds(), 30);
    // Zero, negative and fractional values are not usable as a header wait, so the current
    // back-off of 30 applies; a positive whole number is taken as it is.
    EXPECT_EQ(client->GetRetryDelaySeconds("0"), 30);
    EXPECT_EQ(client->GetRetryDelaySeconds("-5"), 30);
    EXPECT_EQ(client->GetRetryDelaySeconds("1.5"), 30);
    EXPECT_EQ(client->GetRetryDelaySeconds("45"), 45);
}

TEST_F(AnalyticsClientTest, RejectedStatuses) {
    // Rejected means the same batch would be refused again, so it is dropped. Of the 4xx codes
    // tested, 408 and 429 are the exceptions, because a later attempt can succeed.
    for (int status : {400, 401, 403, 404, 413, 499})
        EXPECT_TRUE(AnalyticsClient::IsRejectedStatus(status)) << status;
    for (int status : {0, 200, 302, 399, 408, 429, 500, 503})
        EXPECT_FALSE(AnalyticsClient::IsRejectedStatus(status)) << status;
}

TEST_F(AnalyticsClientTest, TrimmingNeverRemovesTheBatchInFlight) {
    Make();
    app().IsConnectedToNetwork = false;
    RecordRange(0, 200);
    app().IsConnectedToNetwork = true;
    client->Flush();
    ASSERT_EQ(client->SendingCount(), 200);
    // Adds 4801 records to the 200 in flight, 5001 in total and one more than the queue may hold.
    RecordRange(200, 5001);
    ASSERT_EQ(client->Queue().size(), 5000u);
    // The overflow removes rec-200, the oldest record outside the batch. Index 199 still holds the
    // last one being sent and index 200 moves on to rec-201.
    EXPECT_NE(client->Queue()[199].find("\"rec-199\""), std::string::npos);
    EXPECT_NE(client->Queue()[200].find("\"rec-201\""), std::string::npos);
    EXPECT_NE(client->Queue()[4999].find("\"rec-5000\""), std::string::npos);
    // Completion takes 200 off the 5000, leaving 4800. The comparison allows fewer, since the next
    // batch may already have finished by the time it is checked.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount() >= 1 && client->Queue().size() <= 4800u; }, 3000,
                          "first batch"));
    EXPECT_EQ(BatchEvents(server.requests()[0]).size(), 200u);
    client->Clear();
}

TEST_F(AnalyticsClientTest, ClearDuringAnUploadRemovesNothingMoreOnCompletion) {
    Make();
    RecordRange(0, 50);
    ASSERT_TRUE(client->IsSending());
    // The batch of fifty is still on its way when its records vanish from the queue. Its
    // completion must not take fifty from the front again, or the three records added next would
    // be lost.
    client->Clear();
    EXPECT_TRUE(client->Queue().empty());
    RecordRange(100, 103);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(client->Queue().size(), 3u);
    EXPECT_EQ(FileLines().size(), 3u);
}

}  // namespace
}  // namespace kvo::zeph::test
