/*
 * Checks how server messages are read from JSON and how the manager keeps them and limits how
 * often they are asked for. The record tests pin the short keys, their order and the handling of
 * absent or unknown values. The manager holds an application queue, a user queue and a log of
 * claimed messages; a readable payload replaces its part, and a failed one leaves it alone. Its
 * tests step a simulated clock in fixed frames, so the time limits can be checked to the frame.
 * The last test checks that the application creates the manager itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codec/json/json.hpp"
#include "platform/core/time.hpp"
#include "platform/testkit/engine_test.hpp"
#include "player/data/server_message_claimed_vo.hpp"
#include "player/data/server_message_queue_vo.hpp"
#include "player/data/server_message_vo.hpp"
#include "player/data/server_messages_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

// Texts absent from the payload stay without a value, so they can be told apart from texts that
// were sent.
TEST(ServerMessageRecords, MessageDecodesWithAbsentTexts) {
    auto message = json::decode<ServerMessageVO>(R"({"i":"m1","t":"AWARD_VUZEZ_EDIR","b":25})");
    // Stops the test here on failure, since the following lines read through the result.
    ASSERT_TRUE(message) << message.error().message;
    EXPECT_EQ(message->ID, "m1");
    EXPECT_EQ(message->Type, ServerMessageType::AWARD_VUZEZ_EDIR);
    EXPECT_EQ(message->VuzezEdirAwarded, 25);
    EXPECT_FALSE(message->Header.has_value());
    EXPECT_FALSE(message->Title.has_value());
    EXPECT_FALSE(message->Message.has_value());
    EXPECT_FALSE(message->OKBtn.has_value());
    EXPECT_FALSE(message->IsAppMessage);
}

TEST(ServerMessageRecords, MessageKeysInOrderWithoutTheQueueMark) {
    const std::string text =
        R"({"i":"m2","t":"AWARD_VUZEZ_EDIR","h":"Head","h2":"Title","m":"Body","o":"OK","b":7})";
    auto message = json::decode<ServerMessageVO>(text);
    ASSERT_TRUE(message) << message.error().message;
    EXPECT_EQ(message->Header, "Head");
    EXPECT_EQ(message->Title, "Title");
    EXPECT_EQ(message->Message, "Body");
    EXPECT_EQ(message->OKBtn, "OK");
    // IsAppMessage is set and then missing from the encoded text: it is known in memory only and
    // is not part of the stored format.
    message->IsAppMessage = true;
    EXPECT_EQ(json::encode(*message), text);
    EXPECT_EQ(json::encode(ServerMessageVO()),
              R"({"i":null,"t":"AWARD_VUZEZ_EDIR","h":null,"h2":null,"m":null,"o":null,"b":0})");
}

TEST(ServerMessageRecords, QueueAndClaimedLogDecode) {
    // Entries without a type decode as well and keep the default type.
    auto queue = json::decode<ServerMessageQueueVO>(R"({"m":[{"i":"a","b":1},{"i":"b","b":2}]})");
    ASSERT_TRUE(queue) << queue.error().message;
    ASSERT_EQ(queue->Messages.size(), 2u);
    EXPECT_EQ(queue->Messages[1]->ID, "b");
    EXPECT_EQ(queue->Messages[1]->VuzezEdirAwarded, 2);

    // The claimed log is an object keyed by message ID, unlike the queue, which is a list. Putting
    // "z" before "a" shows that entries are not sorted.
    auto log = json::decode<ServerMessageClaimedVO>(R"({"m":{"z":{"i":"z","b":5},"a":{"i":"a"}}})");
    ASSERT_TRUE(log) << log.error().message;
    ASSERT_EQ(log->Messages.size(), 2u);
    EXPECT_EQ(log->Messages.items()[0].first, "z");  // file order kept
    EXPECT_EQ((*log->Messages.find("z"))->VuzezEdirAwarded, 5);

    // An unknown type name fails the decode; it does not turn into the default type.
    EXPECT_FALSE(json::decode<ServerMessageVO>(R"({"t":"NOT_A_TYPE"})"));
}

class ServerMessagesManagerTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A quarter second is exact in binary, so adding up frames brings no rounding error and
        // limits such as 109.75 and 110 can be told apart.
        setFrameDelta(0.25);
        manager = std::make_shared<ServerMessagesManager>();
    }
    void TearDown() override {
        // Done before the engine is torn down, so the manager is released while the engine still
        // exists.
        manager->Dispose();
        EngineTest::TearDown();
    }
    // Steps until the real time since start has reached t seconds.
    void StepTo(double t) {
        while (platform::Time::realTime() < t) step();
    }

    std::shared_ptr<ServerMessagesManager> manager;
};

TEST_F(ServerMessagesManagerTest, StartsEmpty) {
    ASSERT_TRUE(manager->AppMessageQueue() && manager->UserMessageQueue() && manager->UserClaimedLog());
    EXPECT_TRUE(manager->AppMessageQueue()->Messages.empty());
    EXPECT_TRUE(manager->UserMessageQueue()->Messages.empty());
    EXPECT_TRUE(manager->UserClaimedLog()->Messages.empty());
}

// A flagged check blocks the next one for 30 seconds, except during the first 30 seconds of
// running. The flag set at 80 blocks at 109.75 and lets go at exactly 110.
TEST_F(ServerMessagesManagerTest, ChecksAreThrottledAfterTheFirstThirtySeconds) {
    StepTo(10);
    manager->FlagCheckedForServerMessages();
    EXPECT_TRUE(manager->CanCheckForServerMessages());  // within the first 30 s
    StepTo(29.75);
    manager->FlagCheckedForServerMessages();
    EXPECT_TRUE(manager->CanCheckForServerMessages());

    StepTo(80);
    EXPECT_TRUE(manager->CanCheckForServerMessages());
    manager->FlagCheckedForServerMessages();
    EXPECT_FALSE(manager->CanCheckForServerMessages());
    StepTo(100);
    EXPECT_FALSE(manager->CanCheckForServerMessages());
    StepTo(109.75);
    EXPECT_FALSE(manager->CanCheckForServerMessages());
    StepTo(110);
    EXPECT_TRUE(manager->CanCheckForServerMessages());
}

TEST_F(ServerMessagesManagerTest, PopulateReplacesOnlyWhatIsGiven) {
    manager->PopulateAppData(R"({"m":[{"i":"app1","b":10}]})");
    auto appQueue = manager->AppMessageQueue();
    ASSERT_EQ(appQueue->Messages.size(), 1u);
    // The mark comes from the method that filled the queue, not from the payload; messages from
    // PopulateUserData do not get it.
    EXPECT_TRUE(appQueue->Messages[0]->IsAppMessage);
    manager->PopulateAppData("");
    // Compares pointers, so the queue object itself must have been kept and not rebuilt with equal
    // messages.
    EXPECT_EQ(manager->AppMessageQueue(), appQueue);

    manager->PopulateUserData(R"({"m":[{"i":"u1"}]})", R"({"m":{"old":{"i":"old"}}})");
    auto userQueue = manager->UserMessageQueue();
    ASSERT_EQ(userQueue->Messages.size(), 1u);
    EXPECT_FALSE(userQueue->Messages[0]->IsAppMessage);

    manager->PopulateUserData("", R"({"m":{"new":{"i":"new"}}})");
    EXPECT_EQ(manager->UserMessageQueue(), userQueue);
    // The size of 1 shows that a new log replaces the old one and is not merged with it: "old" is
    // gone.
    ASSERT_EQ(manager->UserClaimedLog()->Messages.size(), 1u);
    EXPECT_TRUE(manager->UserClaimedLog()->Messages.contains("new"));

    auto log = manager->UserClaimedLog();
    // An empty list is a valid payload and clears the queue.
    manager->PopulateUserData(R"({"m":[]})", "");
    EXPECT_TRUE(manager->UserMessageQueue()->Messages.empty());
    EXPECT_EQ(manager->UserClaimedLog(), log);
}

TEST_F(ServerMessagesManagerTest, UndecodablePayloadsChangeNothing) {
    manager->PopulateAppData(R"({"m":[{"i":"keep"}]})");
    manager->PopulateUserData(R"({"m":[{"i":"keep"}]})", R"({"m":{"keep":{}}})");
    // Held to compare identity later, as a failed read must not swap in a fresh, empty object.
    auto app = manager->AppMessageQueue();
    auto user = manager->UserMessageQueue();
    auto log = manager->UserClaimedLog();
    manager->PopulateAppData("not json");
    // The first text is cut off, the second is valid JSON of the wrong shape. Each part is read on
    // its own, so one failure does not hide the other.
    manager->PopulateUserData("[1,2", R"({"m":5})");
    EXPECT_EQ(manager->AppMessageQueue(), app);
    EXPECT_EQ(manager->UserMessageQueue(), user);
    EXPECT_EQ(manager->UserClaimedLog(), log);
    // One line for the application queue, one for the user queue and one for the claimed log.
    EXPECT_EQ(logs().count("[ServerMessagesManager] Failed to read"), 3u);
}

using ServerMessagesAppTest = ZephAppTest;

TEST_F(ServerMessagesAppTest, ApplicationCreatesTheManager) {
    ASSERT_TRUE(app().ServerMessagesManager);
    EXPECT_FALSE(app().ServerMessagesManager->IsDisposed());
    EXPECT_TRUE(app().ServerMessagesManager->AppMessageQueue()->Messages.empty());
}

}  // namespace
}  // namespace kvo::zeph::test
