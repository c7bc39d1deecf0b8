/*
 * Covers what the client keeps between uploads: the session and its sequence, the queue file, the
 * install id, and the conditions under which nothing may leave the device. Pauses, file faults and
 * a closed gate are injected through the platform controls and the client, then the queue in
 * memory is compared with the file. Several tests go offline first so that an upload cannot empty
 * the queue.
 */
#include "player/analytics/analytics_client.hpp"

#include <gtest/gtest.h>

#include "tests/game/player/analytics/analytics_client_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::TimeSpan;

TEST_F(AnalyticsClientTest, LongPauseStartsANewSession) {
    clock().freezeUtc(true);
    Make();
    app().IsConnectedToNetwork = false;
    client->Record(Rec(0));
    const std::string first = client->SessionId();

    platform::AppControl::pause();
    step();
    // A pause of exactly thirty minutes keeps the session; the second pause is one second longer
    // and ends it.
    clock().advanceUtc(TimeSpan::fromMinutes(30));
    platform::AppControl::resume();
    step();
    EXPECT_EQ(client->SessionId(), first);
    // Holds the number for the next record, so it is 1 after the record stamped 0.
    EXPECT_EQ(client->Sequence(), 1);

    platform::AppControl::pause();
    step();
    EXPECT_EQ(FileLines().size(), 1u);  // saved on pause
    clock().advanceUtc(TimeSpan::fromMinutes(30) + TimeSpan::fromSeconds(1));
    platform::AppControl::resume();
    step();
    EXPECT_NE(client->SessionId(), first);
    client->Record(Rec(1));
    auto record = ParseJson(client->Queue().back());
    EXPECT_EQ(record.at("sessionId"), client->SessionId());
    // Numbering restarts with the session, so a record is identified by session and sequence
    // together.
    EXPECT_EQ(record.at("seq"), 0);
    EXPECT_EQ(client->SessionId().size(), 32u);
}

TEST_F(AnalyticsClientTest, QueueFileSurvivesBlankLinesAndIsRewrittenWhole) {
    const std::string path = platform::io::paths().persistentData() + "/" + AnalyticsClient::QUEUE_FILE_NAME;
    // The blank line, the line of spaces and the carriage return must all disappear on loading,
    // leaving two records.
    ASSERT_TRUE(platform::io::files().writeAllText(path, "{\"id\":\"a\"}\n\n   \n{\"id\":\"b\"}\r\n").ok());
    Make();
    EXPECT_EQ(client->Queue(), (std::vector<std::string>{"{\"id\":\"a\"}", "{\"id\":\"b\"}"}));

    // A queued record reaches the file on the next frame, without waiting for a pause.
    app().IsConnectedToNetwork = false;
    client->Record(Rec(7));
    step();
    ASSERT_EQ(FileLines().size(), 3u);

    // A save that dies part way, or cannot write at all, leaves the previous file whole.
    client->Record(Rec(8));
    // The first round breaks a write off part way, the second refuses it outright. Both must leave
    // three lines on disk and all four records in memory.
    for (int fault = 0; fault < 2; ++fault) {
        if (fault == 0)
            platform::io::FileFaultControl::partialWrite(path, 10);
        else
            platform::io::FileFaultControl::failWrites(path);
        client->Save();
        EXPECT_EQ(FileLines().size(), 3u);
        EXPECT_EQ(client->Queue().size(), 4u);
        platform::io::FileFaultControl::clear();
    }
    EXPECT_TRUE(logs().contains("[ANALYTICS] Failed to save queue: "));
    // The failed saves did not discard the fourth record, so saving again without the fault is
    // enough to store it.
    client->Save();
    EXPECT_EQ(FileLines().size(), 4u);

    // An unreadable file is reported and the queue starts empty.
    client.reset();
    // The fault has to be in place before Make, because the queue is loaded while the client is
    // constructed.
    platform::io::FileFaultControl::failReads(path);
    Make();
    EXPECT_TRUE(logs().contains("[ANALYTICS] Failed to load queue: "));
    EXPECT_TRUE(client->Queue().empty());
}

TEST_F(AnalyticsClientTest, WithoutKeyOrNetworkNothingIsSent) {
    Make("");
    EXPECT_FALSE(client->IsEnabled());
    RecordRange(0, 60);
    // A disabled client discards records instead of queueing them, unlike the offline client
    // below, which keeps all sixty.
    EXPECT_TRUE(client->Queue().empty());

    Make();
    app().IsConnectedToNetwork = false;
    RecordRange(0, 60);
    step(3);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(client->Queue().size(), 60u);
}

TEST_F(AnalyticsClientTest, UploadGateHoldsEveryUpload) {
    bool open = false;
    Make();
    client->SetUploadGate([&] { return open; });
    // Sixty records pass the threshold, and the pause and resume give the client further occasions
    // to upload; the closed gate has to hold through all of them.
    RecordRange(0, 60);
    platform::AppControl::pause();
    step();
    platform::AppControl::resume();
    step(2);
    EXPECT_EQ(Requests(), 0u);
    open = true;
    client->Flush();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(ReceivedIds().size(), 60u);
    // The gate refers to a local variable and the client outlives the test body, so it is removed
    // before that variable goes out of scope.
    client->SetUploadGate(nullptr);
}

TEST_F(AnalyticsClientTest, InstallIdIsKeptInThePreferences) {
    Make();
    const std::string id = client->InstallId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(platform::io::prefs().getString(AnalyticsClient::PREFS_INSTALL_ID, ""), id);
    client.reset();
    Make();
    EXPECT_EQ(client->InstallId(), id);
}

}  // namespace
}  // namespace kvo::zeph::test
