#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/action_extensions.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/subscriber.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;

namespace {

struct Listener : platform::Trackable {
    std::vector<std::string>* log;
    std::string name;
    void Handle() { log->push_back(name); }
};

class SubscriberTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> log;
};

TEST_F(SubscriberTest, SameCallbackTwiceRunsTwiceUntilUnsubscribedOnce) {
    Listener a;
    a.log = &log;
    a.name = "a";
    auto& hub = Subscriber::Instance();
    hub.Subscribe("SHOWING_STORE", &a, &Listener::Handle);
    hub.Subscribe("SHOWING_STORE", &a, &Listener::Handle);
    hub.Issue("SHOWING_STORE");
    EXPECT_EQ(log.size(), 2u);
    hub.Unsubscribe("SHOWING_STORE", &a, &Listener::Handle);
    hub.Issue("SHOWING_STORE");
    EXPECT_EQ(log.size(), 3u);
    hub.Unsubscribe("SHOWING_STORE", &a, &Listener::Handle);
    hub.Issue("SHOWING_STORE");  // empty entry behaves like a new key
    EXPECT_EQ(log.size(), 3u);
    hub.Subscribe("SHOWING_STORE", &a, &Listener::Handle);
    hub.Issue("SHOWING_STORE");
    EXPECT_EQ(log.size(), 4u);
    hub.Issue("NOBODY");
    hub.Unsubscribe("NOBODY", &a, &Listener::Handle);
}

TEST_F(SubscriberTest, ChangesDuringAnIssueTakeEffectFromTheNextIssue) {
    auto& hub = Subscriber::Instance();
    Subscriber::Token later;
    hub.Subscribe("HIDING_STORE", [&] {
        log.push_back("first");
        hub.Unsubscribe("HIDING_STORE", later);
        hub.Subscribe("HIDING_STORE", [&] { log.push_back("new"); });
    });
    later = hub.Subscribe("HIDING_STORE", [&] { log.push_back("later"); });
    hub.Issue("HIDING_STORE");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later"}));
    log.clear();
    hub.Issue("HIDING_STORE");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "new"}));
}

TEST_F(SubscriberTest, AThrowingCallbackEndsTheIssue) {
    auto& hub = Subscriber::Instance();
    hub.Subscribe("K", [] { throw std::runtime_error("stop"); });
    hub.Subscribe("K", [&] { log.push_back("never"); });
    EXPECT_THROW(hub.Issue("K"), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(SubscriberTest, TheHubIsFreshInANewProcess) {
    Subscriber::Instance().Subscribe("K", [&] { log.push_back("old"); });
    restartProcess();
    Subscriber::Instance().Issue("K");
    EXPECT_TRUE(log.empty());
}

TEST(Dispatch, RaisesOnlyWithSubscribersAndPassesArguments) {
    platform::Event<int, float> action;
    ActionExtensions::Dispatch(action, 1, 2.0f);  // nothing to call
    int gotInt = 0;
    float gotFloat = 0;
    action.add([&](int i, float f) {
        gotInt = i;
        gotFloat = f;
    });
    ActionExtensions::Dispatch(action, 3, 4.5f);
    EXPECT_EQ(gotInt, 3);
    EXPECT_EQ(gotFloat, 4.5f);

    struct Args : EventArgs {
        std::string name;
    };
    TypedEventHandler<Args> typed;
    EventHandler plain;
    int sender = 0;
    void* seen = nullptr;
    std::string name;
    EventHandlerExtensions::Dispatch(plain, &sender);
    plain.add([&](void* s, const EventArgs&) { seen = s; });
    typed.add([&](void*, const Args& a) { name = a.name; });
    EventHandlerExtensions::Dispatch(plain, &sender);
    Args args;
    args.name = "BINDING_GAME_OVER";
    EventHandlerExtensions::Dispatch(typed, &sender, args);
    EXPECT_EQ(seen, &sender);
    EXPECT_EQ(name, "BINDING_GAME_OVER");
}

}  // namespace
