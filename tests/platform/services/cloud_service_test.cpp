// The cloud stand-in: sessions, linking, the cloud save, faults and persistence.
#include <cctype>

#include "platform/host/make_engine.hpp"
#include "platform/services/cloud_control.hpp"
#include "platform/services/device_controls.hpp"
#include "services_fixture.hpp"

namespace platform::services {
namespace {

using namespace cloud_errors;

class CloudTest : public ServicesTest {
protected:
    void signIn() {
        expectOk(cloud().initialize("production"));
        expectOk(cloud().signInAnonymous());
    }
    void record() {
        cloud().signedIn.add([this] { events.push_back("signedIn"); });
        cloud().signedOut.add([this] { events.push_back("signedOut"); });
        cloud().expired.add([this] { events.push_back("expired"); });
        cloud().signInFailed.add([this](const Error& e) { events.push_back("signInFailed " + e.message); });
    }
};

TEST_F(CloudTest, ResultsArriveOnLaterFramesAsScripted) {
    CloudControl control;
    auto init = cloud().initialize("production");
    EXPECT_FALSE(init.isDone());
    step();
    EXPECT_TRUE(init.isDone());
    EXPECT_EQ(cloud().environment(), "production");

    control.next("signInAnonymous").latency(5);
    auto slow = cloud().signInAnonymous();
    step(4);
    EXPECT_FALSE(slow.isDone());
    step();
    EXPECT_TRUE(slow.isDone());

    control.next("save").hang();
    auto hung = cloud().save({{"k", CloudValue::text("v")}});
    step(200);
    EXPECT_FALSE(hung.isDone());

    record();
    expectOk(cloud().signOut(false));
    control.next("signInAnonymous").fail(ErrorKind::Request, 7, "boom");
    expectError(finish(cloud().signInAnonymous()).error(), ErrorKind::Request, 7, "boom");
    EXPECT_EQ(events, (std::vector<std::string>{"signedOut", "signInFailed boom"}));
    EXPECT_THROW(control.next("noSuchOperation"), std::invalid_argument);
    EXPECT_TRUE(control.called("initialize production"));
}

TEST_F(CloudTest, AnonymousPlayerComesBackFromTheCachedSession) {
    record();
    signIn();
    std::string id = cloud().playerId();
    ASSERT_EQ(id.size(), 28u);
    for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
    EXPECT_TRUE(cloud().linkedIdentities().empty());
    EXPECT_TRUE(cloud().hasCachedSession());

    restartProcess();
    record();
    EXPECT_FALSE(cloud().isSignedIn());
    EXPECT_TRUE(cloud().hasCachedSession());
    signIn();
    EXPECT_EQ(cloud().playerId(), id);

    expectOk(cloud().signOut(true));
    EXPECT_FALSE(cloud().hasCachedSession());
    EXPECT_EQ(cloud().playerId(), "");
    expectOk(cloud().signInAnonymous());
    EXPECT_NE(cloud().playerId(), id);
    EXPECT_EQ(events, (std::vector<std::string>{"signedIn", "signedIn", "signedOut", "signedIn"}));
}

TEST_F(CloudTest, CloudSaveReplacesEntriesAndPersists) {
    signIn();
    auto locks = value(cloud().save({{"prod_user_data", CloudValue::text("{\"Ink\":5}")},
                                     {"prod_user_data_version", CloudValue::uint32(4294967295u)}}));
    EXPECT_EQ(locks.size(), 2u);
    auto again = value(cloud().save({{"prod_user_data", CloudValue::text("{\"Ink\":6}")}}));
    EXPECT_NE(again.at("prod_user_data"), locks.at("prod_user_data"));

    auto items = value(cloud().load({"prod_user_data", "prod_user_data_version", "prod_server_gifts"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at("prod_user_data").value.asString().value(), "{\"Ink\":6}");
    EXPECT_EQ(items.at("prod_user_data_version").value.asUInt32().value(), 4294967295u);
    EXPECT_EQ(int(items.at("prod_user_data").value.asUInt32().error().kind), int(ErrorKind::Type));
    EXPECT_EQ(int(items.at("prod_user_data_version").value.asString().error().kind), int(ErrorKind::Type));

    restartProcess();
    signIn();
    auto all = value(cloud().loadAll());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("prod_user_data").value.asString().value(), "{\"Ink\":6}");

    CloudControl().corruptValue("prod_user_data_version");
    auto corrupted = value(cloud().load({"prod_user_data_version"}));
    EXPECT_FALSE(corrupted.at("prod_user_data_version").value.asUInt32().ok());
}

TEST_F(CloudTest, TwoDevicesShareOnePlayerThroughTheAccount) {
    signIn();
    std::string playerA = cloud().playerId();
    CloudControl().setNextAccountToken("account-alice");
    std::string token;
    cloud().accountSignedIn.add([&](const std::string& t) { token = t; });
    expectOk(cloud().accountSignIn());
    EXPECT_EQ(token, "account-alice");
    EXPECT_TRUE(cloud().isAccountSignedIn());
    expectOk(cloud().linkAccountToken(token));
    ASSERT_EQ(cloud().linkedIdentities().size(), 1u);
    EXPECT_EQ(cloud().linkedIdentities()[0].userId, "account-alice");
    value(cloud().save({{"a", CloudValue::text("from A")}}));

    {
        testkit::TempDir deviceB;
        EngineConfig config = engine().config();
        config.dataRoot = deviceB.path();
        config.cloudRoot = dataRoot() + "/cloud-backend";
        auto b = host::makeEngine(config);  // now the current engine
        b->boot();
        auto run = [&](auto task) {
            b->runUntil([&] { return task.isDone(); }, 100);
            return task.result();
        };
        EXPECT_TRUE(run(cloud().initialize("production")).ok());
        EXPECT_TRUE(run(cloud().signInWithAccountToken("account-alice")).ok());
        EXPECT_EQ(cloud().playerId(), playerA);
        auto info = run(cloud().playerInfo()).value();
        EXPECT_EQ(info.identities.size(), 1u);
        EXPECT_EQ(run(cloud().loadAll()).value().at("a").value.asString().value(), "from A");
        EXPECT_TRUE(run(cloud().save({{"b", CloudValue::text("from B")}})).ok());

        // A different player cannot take the account.
        EXPECT_TRUE(run(cloud().signOut(true)).ok());
        EXPECT_TRUE(run(cloud().signInAnonymous()).ok());
        EXPECT_NE(cloud().playerId(), playerA);
        auto linked = run(cloud().linkAccountToken("account-alice"));
        expectError(linked.error(), ErrorKind::Authentication, kAccountAlreadyLinked,
                    "the account is already linked to another player");
    }
    auto all = value(cloud().loadAll());
    EXPECT_EQ(all.at("b").value.asString().value(), "from B");
}

TEST_F(CloudTest, RefusedCallsNameTheirReason) {
    expectError(finish(cloud().signInAnonymous()).error(), ErrorKind::Other, kNotInitialized,
                "cloud services are not initialized");
    expectOk(cloud().initialize("development"));
    expectError(finish(cloud().save({{"k", CloudValue::uint32(1)}})).error(), ErrorKind::Authentication,
                kNoActiveSession, "the player is not signed in");
    expectError(finish(cloud().linkAccountToken("x")).error(), ErrorKind::Authentication, kNoActiveSession,
                "the player is not signed in");
    expectError(finish(cloud().signInWithAccountToken("")).error(), ErrorKind::Authentication,
                kInvalidParameters, "the account token is empty");
    expectOk(cloud().signInAnonymous());
    expectError(finish(cloud().signInAnonymous()).error(), ErrorKind::Authentication, kInvalidUserState,
                "the player is already signed in");

    NetworkControl().setReachability(Reachability::NotReachable);
    expectError(finish(cloud().loadAll()).error(), ErrorKind::Request, kRequestLogOnly,
                "network unreachable");
    expectError(finish(cloud().accountSignIn()).error(), ErrorKind::Request, kRequestLogOnly,
                "network unreachable");
    NetworkControl().setReachability(Reachability::Carrier);
    EXPECT_TRUE(finish(cloud().loadAll()).ok());
}

TEST_F(CloudTest, BackEndEventsAndInAppRestart) {
    signIn();
    record();
    CloudControl control;
    control.raiseExpired();
    EXPECT_TRUE(cloud().isSignedIn());
    step();
    EXPECT_FALSE(cloud().isSignedIn());
    EXPECT_TRUE(cloud().hasCachedSession());
    expectOk(cloud().signInAnonymous());
    control.raiseSignedOut();
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"expired", "signedIn", "signedOut"}));

    expectOk(cloud().signInAnonymous());
    control.next("loadAll").latency(5);
    auto pending = cloud().loadAll();
    inAppRestart();
    EXPECT_TRUE(cloud().isInitialized());
    EXPECT_FALSE(cloud().isSignedIn());
    step(10);
    EXPECT_FALSE(pending.isDone());  // dropped with the old application
    events.clear();
    expectOk(cloud().signInAnonymous());
    EXPECT_TRUE(events.empty());  // the old application's subscribers are gone
}

}  // namespace
}  // namespace platform::services
