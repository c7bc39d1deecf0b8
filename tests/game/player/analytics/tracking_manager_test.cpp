/*
 * Checks the path of an event from the tracker to the ingest server, with consent deciding at each
 * stage whether it goes on. Events tracked before Init wait as pending records; Init either moves
 * them into the client's queue or, without consent, drops them along with the queue and its file.
 * Batches leave the queue for the loopback server, and records leave it for good once a batch
 * succeeds. Process restarts and app resets are used to show what survives on disk and what begins
 * anew.
 */
#include "player/analytics/tracking_manager.hpp"

#include <gtest/gtest.h>

#include "tests/game/player/analytics/tracking_manager_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::TimeSpan;
using platform::services::ConsentIntent;

TEST_F(TrackingManagerTest, RecordCarriesTheCommonFieldsInOrder) {
    StartTracking(GDPRConsentState::AGREED);
    // Ticks are 100 ns long, so dividing by 10'000 gives whole milliseconds: 25'000 ticks become
    // 2. No step lies between this reading and the tracked event, so both must show the same
    // millisecond.
    const int64_t nowMs =
        (platform::clock().utcNow().ticks() - platform::base::DateTime::UnixEpochTicks) / 10'000;
    Tracker().TrackOptions("TAP", "DATA_PRIVACY");
    const auto record = LastRecord();
    // The record is parsed as ordered JSON, which keeps the order of the text, so this comparison
    // fails on a moved field as well as on a missing one.
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "ts", "playerId", "platform", "clientVersion",
                                              "dataVersion", "sdkVersion", "userLocale", "params",
                                              "installId", "sessionId", "seq"}));
    EXPECT_EQ(record.at("id").get<std::string>().size(), 32u);
    EXPECT_EQ(record.at("ts").get<int64_t>(), nowMs);
    // No cloud sign-in has happened yet. The field is still present, with null as its value, so
    // the key list does not depend on sign-in.
    EXPECT_TRUE(record.at("playerId").is_null());
    EXPECT_EQ(record.at("platform"), "ANDROID");
    EXPECT_EQ(record.at("clientVersion"), "1.5.0");
    EXPECT_EQ(record.at("dataVersion"), "1.5.0");
    EXPECT_EQ(record.at("sdkVersion"), "zeph-platform 1.0.0");
    EXPECT_EQ(record.at("userLocale"), "en_US");
    EXPECT_EQ(record.at("installId"), Client().InstallId());
    EXPECT_EQ(record.at("seq"), 0);

    // Signed in to the cloud: the player id is carried.
    auto& cloud = platform::services::cloud();
    cloud.initialize("production");
    // Gives the initialisation some frames before the sign-in is asked for.
    step(3);
    cloud.signInAnonymous();
    ASSERT_TRUE(stepUntil([&] { return cloud.isSignedIn(); }, 30, "cloud sign-in"));
    Tracker().TrackOptions("ON", "SFX");
    EXPECT_EQ(LastRecord().at("playerId"), cloud.playerId());
    // The sequence number goes on from 0 to 1: signing in does not start a new session.
    EXPECT_EQ(LastRecord().at("seq"), 1);
}

TEST_F(TrackingManagerTest, EventsBeforeInitAreSentInOrderAtInitWithTheirOwnTimes) {
    // With UTC frozen, the advance in the loop is what moves the time, so the three stamps lie
    // 5000 ms apart. A record stamped at Init instead of at its event would show up as a wrong
    // time.
    clock().freezeUtc(true);
    InstallPlayer(GDPRConsentState::AGREED);
    CreateTracker();
    std::vector<int64_t> times;
    for (const char* option : {"SFX", "MUSIC", "QUALITY"}) {
        times.push_back((platform::clock().utcNow().ticks() - platform::base::DateTime::UnixEpochTicks) /
                        10'000);
        Tracker().TrackOptions("ON", option);
        clock().advanceUtc(TimeSpan::fromSeconds(5));
    }
    EXPECT_EQ(Tracker().PendingRecords().size(), 3u);
    EXPECT_TRUE(Client().Queue().empty());
    // Resuming must not push held records out: before Init the consent has not been applied, so
    // the server count stays at zero.
    PauseAndResume();
    EXPECT_EQ(server.requestCount(), 0u);

    Tracker().Init();
    EXPECT_TRUE(Tracker().PendingRecords().empty());
    ASSERT_TRUE(WaitIdle());
    // One request with three events shows that the held records go out as a single batch and not
    // one by one.
    ASSERT_EQ(server.requestCount(), 1u);
    const auto events = BatchEvents(server.requests()[0]);
    ASSERT_EQ(events.size(), 3u);
    const char* options[] = {"SFX", "MUSIC", "QUALITY"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].at("params").at("option"), options[i]);
        EXPECT_EQ(events[i].at("ts").get<int64_t>(), times[i]);
    }
}

TEST_F(TrackingManagerTest, WithoutConsentNothingLeavesAndTheOldQueueIsDeleted) {
    // An unanswered question has to count as a refusal, so both states run through the same
    // expectations.
    for (GDPRConsentState consent : {GDPRConsentState::NOT_ANSWERED, GDPRConsentState::DENIED}) {
        SCOPED_TRACE(int(consent));
        // The tracker of the first round is disposed and released before the old queue file is
        // written, so the tracker created below is the one that reads it.
        if (app().m_TrackingManager) app().m_TrackingManager->Dispose();
        app().m_TrackingManager.reset();
        // A queue left by an earlier run.
        const std::string path =
            platform::io::paths().persistentData() + "/" + AnalyticsClient::QUEUE_FILE_NAME;
        ASSERT_TRUE(platform::io::files().writeAllText(path, "{\"id\":\"old\"}\n").ok());
        InstallPlayer(consent);
        CreateTracker();
        // The client loads the file when the tracker is created, before Init. The old record is
        // thus in memory as well as on disk, and both copies have to go.
        EXPECT_EQ(Client().Queue().size(), 1u);
        Tracker().TrackGameStart();
        Tracker().TrackGameEnd();  // asks for an upload at once
        PauseAndResume();
        EXPECT_EQ(server.requestCount(), 0u);

        // Init applies the refusal: it clears the pending events, the loaded queue and the file,
        // and passes the denial on to the platform's consent service for ads and analytics.
        Tracker().Init();
        EXPECT_TRUE(Tracker().PendingRecords().empty());
        EXPECT_TRUE(Client().Queue().empty());
        EXPECT_FALSE(platform::io::files().exists(path));
        const auto engineConsent = platform::services::consent().current();
        EXPECT_EQ(engineConsent.ads, ConsentIntent::Denied);
        EXPECT_EQ(engineConsent.analytics, ConsentIntent::Denied);

        // Events after Init must not build up a new queue either. The steps give a delayed write
        // or upload the chance to show itself.
        Tracker().TrackGameEnd();
        step(2);
        EXPECT_TRUE(Client().Queue().empty());
        EXPECT_FALSE(platform::io::files().exists(path));
        EXPECT_EQ(server.requestCount(), 0u);
    }
}

TEST_F(TrackingManagerTest, WithdrawnConsentStopsTrackingAndDropsTheQueueAtOnce) {
    auto player = InstallPlayer(GDPRConsentState::AGREED);
    CreateTracker().Init();
    for (int i = 0; i < 10; ++i) Tracker().TrackRunStart("episode " + std::to_string(i));
    // The queue file is looked for after a step. Asserting that it exists first gives the later
    // check for its absence a meaning.
    step();
    ASSERT_TRUE(QueueFileExists());
    ASSERT_EQ(Client().Queue().size(), 10u);

    // No frame passes: the next event already sees the change.
    player->SetGDPRConsentStatus(GDPRConsentState::DENIED);
    // The tracker reads the consent again as part of this call, so the ten queued records and
    // their file are gone without a step. The game end itself is not recorded.
    Tracker().TrackGameEnd();
    EXPECT_TRUE(Client().Queue().empty());
    EXPECT_FALSE(QueueFileExists());
    EXPECT_FALSE(Client().IsSending());
    EXPECT_EQ(platform::services::consent().current().analytics, ConsentIntent::Denied);

    // Agreeing again sends later events only.
    player->SetGDPRConsentStatus(GDPRConsentState::AGREED);
    Tracker().TrackGameEnd();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(server.requestCount(), 1u);
    // One event, not twelve: the ten run starts and the game end tracked under the refusal are
    // lost for good, even though consent was given again.
    EXPECT_EQ(BatchEvents(server.requests()[0]).size(), 1u);

    // Without any event: a new player record that has not answered is noticed on the next frame.
    for (int i = 0; i < 5; ++i) Tracker().TrackRunStart("again");
    step();
    ASSERT_TRUE(QueueFileExists());
    // This swaps the whole record object instead of changing the old one, so the tracker has to
    // look at the app's current record and not at one it kept from Init.
    InstallPlayer(GDPRConsentState::NOT_ANSWERED);
    step();
    EXPECT_TRUE(Client().Queue().empty());
    EXPECT_FALSE(QueueFileExists());
    PauseAndResume();
    // The single request is the earlier one; the five dropped run starts never went out.
    EXPECT_EQ(server.requestCount(), 1u);
}

// Follows 66 records through a successful batch, a refused batch and a restart, and compares their
// ids on the server.
TEST_F(TrackingManagerTest, EveryRecordArrivesExactlyOnceAcrossARestart) {
    StartTracking(GDPRConsentState::AGREED);
    const std::string installId = Client().InstallId();
    for (int i = 0; i < 60; ++i) Tracker().TrackOptions("ON", "first " + std::to_string(i));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(server.requestCount(), 1u);
    // A failed batch stays queued.
    server.reply("POST", kIngestPath, Server::Reply::text(503, "Unavailable", ""));
    // A game end asks for an upload at once, so it brings on the request that meets the 503 reply.
    Tracker().TrackGameEnd();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(server.requestCount(), 2u);
    for (int i = 0; i < 5; ++i) Tracker().TrackOptions("ON", "late " + std::to_string(i));
    // Gives the late events a frame in which to reach the queue file; the restart keeps what is on
    // disk.
    step();

    RestartProcessAndBoot();
    InstallPlayer(GDPRConsentState::AGREED);
    CreateTracker();
    EXPECT_EQ(Client().InstallId(), installId);
    // The first request took 50 of the 60 records and left 10. The refused game end adds 1 and the
    // late events add 5, which makes 16.
    EXPECT_EQ(Client().Queue().size(), 16u);
    PauseAndResume();
    EXPECT_EQ(server.requestCount(), 2u);
    Tracker().Init();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(server.requestCount(), 3u);

    // The failed batch (request 2) does not count as arrived.
    std::vector<std::string> arrived;
    for (size_t r : {size_t(0), size_t(2)})
        for (const auto& record : BatchEvents(server.requests()[r])) arrived.push_back(record.at("id"));
    // Request 1 brought 50 records and request 3 the other 16, so 66 in all. The set comparison
    // below then rules out a record that arrived twice while another was lost.
    EXPECT_EQ(arrived.size(), 60u + 1u + 5u);
    EXPECT_EQ(std::set<std::string>(arrived.begin(), arrived.end()).size(), arrived.size());
    EXPECT_TRUE(Client().Queue().empty());
    EXPECT_FALSE(QueueFileExists());
}

TEST_F(TrackingManagerTest, NewPlayerIsTrackedOncePerInstall) {
    StartTracking(GDPRConsentState::AGREED);
    Tracker().TrackNewPlayer();
    Tracker().TrackNewPlayer();
    EXPECT_EQ(Client().Queue().size(), 1u);
    // The mark is kept in the preferences and not in the tracker, which is why the second call and
    // the call after the restart add nothing.
    EXPECT_EQ(platform::io::prefs().getInt(TrackingManager::PREFS_NEW_PLAYER_TRACKED, 0), 1);

    RestartProcessAndBoot();
    StartTracking(GDPRConsentState::AGREED);
    // Counted after Init, since the first run's record may still be in the queue or already be on
    // its way. Just the change made by the next call matters.
    const size_t queued = Client().Queue().size();
    Tracker().TrackNewPlayer();
    EXPECT_EQ(Client().Queue().size(), queued);
}

TEST_F(TrackingManagerTest, AppWillResetHoldsEventsUntilTheNextInit) {
    StartTracking(GDPRConsentState::AGREED);
    Tracker().TrackOptions("ON", "SFX");
    // Kept by value, because the reset below replaces the client's session id.
    const std::string session = Client().SessionId();
    Tracker().AppWillReset();
    EXPECT_FALSE(Tracker().IsInitialized());
    EXPECT_NE(Client().SessionId(), session);
    Tracker().TrackOptions("OFF", "SFX");
    // After a reset the tracker behaves as before its first Init: the new event is held as
    // pending, while the one already queued stays in the client.
    EXPECT_EQ(Tracker().PendingRecords().size(), 1u);
    EXPECT_EQ(Client().Queue().size(), 1u);
    Tracker().Init();
    ASSERT_EQ(Client().Queue().size(), 2u);
    EXPECT_EQ(LastRecord().at("sessionId"), Client().SessionId());
    // The sequence starts at 0 again because the held event belongs to the new session, not to the
    // one that queued the first event.
    EXPECT_EQ(LastRecord().at("seq"), 0);
}

TEST_F(TrackingManagerTest, WithoutSettingsNothingIsRecorded) {
    // The empty settings have to be in place before the tracker is created and initialised. Even
    // with consent the client is then disabled, and a game end, which otherwise asks for an
    // upload, leaves no record.
    OnlineSettings::SetForTests(OnlineSettings{});
    StartTracking(GDPRConsentState::AGREED);
    EXPECT_FALSE(Client().IsEnabled());
    Tracker().TrackGameEnd();
    EXPECT_TRUE(Client().Queue().empty());
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace kvo::zeph::test
