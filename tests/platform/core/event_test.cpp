#include "platform/core/event.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using platform::Event;
using platform::Trackable;

namespace {

struct Listener : Trackable {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void onOther(int v) { log->push_back(name + "-other:" + std::to_string(v)); }
};

TEST(Event, CallsInSubscriptionOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    Event<int> e;
    e.add(&a, &Listener::onValue);
    e.add(&b, &Listener::onValue);
    e.add(&a, &Listener::onValue);
    e.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    log.clear();
    EXPECT_TRUE(e.remove(&a, &Listener::onValue));  // the most recent "a" entry
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_FALSE(e.remove(&b, &Listener::onOther));  // same object, other method: no match
}

TEST(Event, RaiseWorksOnTheListAsItStoodWhenItBegan) {
    std::vector<std::string> log;
    Event<> e;
    Event<>::Token second;
    e.add([&] {
        log.push_back("first");
        e.remove(second);                        // its turn has not come: still called now
        e.add([&] { log.push_back("added"); });  // called from the next raise on
    });
    second = e.add([&] { log.push_back("second"); });
    e.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

struct Base {
    virtual ~Base() = default;
    virtual void hit(int) {}
};
struct Counter : Trackable, Base {
    std::vector<std::string>* log = nullptr;
    void hit(int v) override { log->push_back("virtual:" + std::to_string(v)); }
    void peek(int v) const { log->push_back("const:" + std::to_string(v)); }
};

TEST(Event, MethodsOfEveryKindAndFunctionsMixAndSurviveRemovalsDuringTheRaise) {
    std::vector<std::string> log;
    Listener a;
    a.log = &log;
    a.name = "a";
    Counter c;
    c.log = &log;
    const Counter& constC = c;
    Event<int> e;
    e.add(&a, &Listener::onValue);
    e.add([&](int v) {
        log.push_back("fn:" + std::to_string(v));
        // Removed in the middle of the raise: still called by this one, not by the next.
        e.remove(&a, &Listener::onOther);
        e.remove(&c, &Counter::hit);
    });
    e.add(&a, &Listener::onOther);
    e.add(&c, &Counter::hit);
    e.add(&constC, &Counter::peek);
    e.raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "fn:1", "a-other:1", "virtual:1", "const:1"}));
    log.clear();
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "fn:2", "const:2"}));
    EXPECT_TRUE(e.remove(&constC, &Counter::peek));
    EXPECT_FALSE(e.remove(&constC, &Counter::peek));
}

// Captures too large for a function's own buffer: the list copies, moves and frees them.
TEST(Event, FunctionsKeepTheirCapturesThroughCopiesAndRemovalsAndFreeThemOnce) {
    std::vector<std::string> log;
    auto held = std::make_shared<int>(0);
    Event<int> e;
    Event<int>::Token tokens[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = "function number " + std::to_string(i);
        tokens[i] = e.add([&log, held, name](int v) { log.push_back(name + ":" + std::to_string(v)); });
    }
    e.add([&e, &tokens, held](int v) {
        if (v == 1) e.remove(tokens[0]);  // copies the list in the middle of the raise
    });
    EXPECT_EQ(held.use_count(), 5);
    e.raise(1);
    e.raise(2);
    EXPECT_EQ(log,
              (std::vector<std::string>{"function number 0:1", "function number 1:1", "function number 2:1",
                                        "function number 1:2", "function number 2:2"}));
    EXPECT_EQ(held.use_count(), 4);
    e.clear();
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Event, ExceptionEndsTheRaiseAndReachesTheRaiser) {
    std::vector<std::string> log;
    Event<> e;
    e.add([&] { log.push_back("before"); });
    e.add([] { throw std::runtime_error("boom"); });
    e.add([&] { log.push_back("after"); });
    EXPECT_THROW(e.raise(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

TEST(Event, FreedTargetsAndGuardsAreSkipped) {
    std::vector<std::string> log;
    Event<int> e;
    auto gone = std::make_unique<Listener>();
    gone->log = &log;
    gone->name = "gone";
    e.add(gone.get(), &Listener::onValue);
    auto guard = std::make_unique<Trackable>();
    e.add([&](int) { log.push_back("guarded"); }, guard.get());
    e.add([&](int) { log.push_back("plain"); });
    gone.reset();
    guard.reset();
    e.raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"plain"}));
}

TEST(Event, NestedRaisesTakeTheirOwnSnapshots) {
    std::vector<int> log;
    Event<int> e;
    e.add([&](int depth) {
        log.push_back(depth);
        if (depth == 0) e.raise(1);
    });
    e.add([&](int depth) { log.push_back(10 + depth); });
    e.raise(0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Event, ScopedTokenRemovesItsEntryAndSurvivesTheEvent) {
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    {
        auto scoped = e->addScoped([&] { ++calls; });
        e->raise();
    }
    e->raise();
    EXPECT_EQ(calls, 1);
    auto late = e->addScoped([&] { ++calls; });
    e.reset();  // the token outlives its event without touching it
    EXPECT_FALSE(e);
}

TEST(Event, ScopedTokensSharingAnEventEachOutliveItOrLeaveIt) {
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    e->add([&] { calls += 100; });
    auto first = e->addScoped([&] { ++calls; });
    auto second = e->addScoped([&] { calls += 10; });
    Event<>::ScopedToken moved = std::move(first);
    first.reset();  // moved from: removes nothing
    e->raise();
    EXPECT_EQ(calls, 111);
    moved.reset();
    e->raise();
    EXPECT_EQ(calls, 221);
    e.reset();
    second.reset();  // its event is gone
    Event<> other;
    Event<>::ScopedToken reused = other.addScoped([&] { ++calls; });
    other.raise();
    EXPECT_EQ(calls, 222);
}

TEST(Event, AClearedEventCallsOnlyWhatIsAddedAfterwards) {
    std::vector<std::string> log;
    Listener a, b;
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    Event<int> e;
    e.add(&a, &Listener::onValue);
    e.add([&](int v) { log.push_back("fn:" + std::to_string(v)); });
    e.clear();
    EXPECT_TRUE(e.empty());
    e.raise(1);
    e.add(&b, &Listener::onValue);
    e.raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
    EXPECT_FALSE(e.remove(&a, &Listener::onValue));
}

// A capture freed by the clear subscribes and clears again from its destructor.
TEST(Event, ACaptureFreedByAClearMayChangeTheEvent) {
    struct Reacher {
        Event<>* e;
        explicit Reacher(Event<>* event) : e(event) {}
        ~Reacher() {
            e->add([] {});
            e->clear();
        }
    };
    Event<> e;
    e.add([r = std::make_shared<Reacher>(&e)] {});
    e.clear();
    EXPECT_TRUE(e.empty());
    e.raise();
}

TEST(Event, RaiseIfAnySaysWhetherItRaised) {
    Event<int> e;
    EXPECT_FALSE(e.raiseIfAny(1));
    int got = 0;
    e.add([&](int v) { got = v; });
    EXPECT_TRUE(e.raiseIfAny(5));
    EXPECT_EQ(got, 5);
    e.clear();
    EXPECT_TRUE(e.empty());
}

// A list changed during a raise is copied; the replaced list's storage is taken for a later copy
// once no raise holds it. Each case changes the list from inside raises and checks every call.
struct Churn;
struct ChurnMember : Trackable {
    Churn* churn = nullptr;
    char name = '?';
    void on(int v);
};
struct Churn : Trackable {
    Event<int> e;
    std::string log;
    ChurnMember a, b, c;
    std::vector<std::function<void(Churn&, int)>> steps;
    size_t next = 0;
    Churn() {
        for (auto [m, n] : {std::pair{&a, 'a'}, {&b, 'b'}, {&c, 'c'}}) {
            m->churn = this;
            m->name = n;
        }
        e.add(this, &Churn::on);
        e.add(&a, &ChurnMember::on);
        e.add(&b, &ChurnMember::on);
        e.add(&c, &ChurnMember::on);
    }
    void on(int v) {
        log += "D" + std::to_string(v) + " ";
        if (next < steps.size()) steps[next++](*this, v);
    }
    void add(ChurnMember& m) { e.add(&m, &ChurnMember::on); }
    void remove(ChurnMember& m) { e.remove(&m, &ChurnMember::on); }
};
void ChurnMember::on(int v) {
    churn->log += name + std::to_string(v) + " ";
}

struct ChurnCase {
    const char* name;
    std::vector<std::function<void(Churn&, int)>> steps;
    int raises;
    std::string expected;
};

class EventChurnTest : public testing::TestWithParam<ChurnCase> {};

TEST_P(EventChurnTest, EveryRaiseCallsTheListAsItStoodWhenItBegan) {
    Churn churn;
    churn.steps = GetParam().steps;
    for (int i = 1; i <= GetParam().raises; ++i) churn.e.raise(i);
    EXPECT_EQ(churn.log, GetParam().expected);
}

const auto kNothing = [](Churn&, int) {};

INSTANTIATE_TEST_SUITE_P(
    Event, EventChurnTest,
    testing::Values(ChurnCase{"RemovalsAndAdditionsInTurn",
                              {[](Churn& c, int) { c.remove(c.a); }, [](Churn& c, int) { c.add(c.a); },
                               [](Churn& c, int) { c.remove(c.b); }, kNothing,
                               [](Churn& c, int) { c.add(c.b); }},
                              6,
                              "D1 a1 b1 c1 D2 b2 c2 D3 b3 c3 a3 D4 c4 a4 D5 c5 a5 D6 c6 a6 b6 "},
                    // The nested raise's change must not reuse the list the outer raise still walks.
                    ChurnCase{"ChangeInANestedRaiseWhileTheOuterHoldsTheReplacedList",
                              {[](Churn& c, int) {
                                   c.remove(c.a);
                                   c.e.raise(2);
                               },
                               [](Churn& c, int) { c.remove(c.b); }},
                              2,
                              "D1 D2 b2 c2 a1 b1 c1 D2 c2 "},
                    ChurnCase{"ClearedAndRefilledDuringARaise",
                              {[](Churn& c, int) {
                                  c.e.clear();
                                  c.e.add(&c, &Churn::on);
                                  c.add(c.c);
                              }},
                              2,
                              "D1 a1 b1 c1 D2 c2 "},
                    ChurnCase{"ReusedStorageHoldsOnlyTheCurrentEntries",
                              {[](Churn& c, int) { c.remove(c.c); }, [](Churn& c, int) { c.remove(c.b); },
                               [](Churn& c, int) { c.add(c.c); }, [](Churn& c, int) { c.add(c.b); }},
                              5,
                              "D1 a1 b1 c1 D2 a2 b2 D3 a3 D4 a4 c4 D5 a5 c5 b5 "}),
    [](const testing::TestParamInfo<ChurnCase>& info) { return std::string(info.param.name); });

// A list of one method entry is raised without a snapshot: what its call does to the event (or
// to the event's life) must still leave this raise and the next ones as a snapshot would.
struct Lone : Trackable {
    std::unique_ptr<Event<int>> e = std::make_unique<Event<int>>();
    std::string log;
    std::function<void(Lone&, int)> step;
    Lone() { e->add(this, &Lone::on); }
    void on(int v) {
        log += "L" + std::to_string(v) + " ";
        if (auto s = std::exchange(step, nullptr)) s(*this, v);
    }
    void other(int v) { log += "O" + std::to_string(v) + " "; }
};

struct LoneCase {
    const char* name;
    std::function<void(Lone&, int)> step;
    std::string expected;
};

class EventLoneEntryTest : public testing::TestWithParam<LoneCase> {};

TEST_P(EventLoneEntryTest, TheCallMayChangeTheEventItIsRaisedFrom) {
    Lone lone;
    lone.step = GetParam().step;
    for (int i = 1; i <= 3 && lone.e; ++i) {
        try {
            lone.e->raise(i);
        } catch (const std::runtime_error& err) {
            lone.log += std::string(err.what()) + " ";
        }
    }
    EXPECT_EQ(lone.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Event, EventLoneEntryTest,
    testing::Values(
        LoneCase{"RemovesItself", [](Lone& l, int) { l.e->remove(&l, &Lone::on); }, "L1 "},
        LoneCase{"AddsAnEntryCalledFromTheNextRaise", [](Lone& l, int) { l.e->add(&l, &Lone::other); },
                 "L1 L2 O2 L3 O3 "},
        LoneCase{"RemovesItselfAndAddsAnother",
                 [](Lone& l, int) {
                     l.e->remove(&l, &Lone::on);
                     l.e->add(&l, &Lone::other);
                 },
                 "L1 O2 O3 "},
        LoneCase{"RaisesAgainFromInside", [](Lone& l, int v) { l.e->raise(10 * v); }, "L1 L10 L2 L3 "},
        LoneCase{"ClearsTheEvent", [](Lone& l, int) { l.e->clear(); }, "L1 "},
        LoneCase{"FreesTheEvent", [](Lone& l, int) { l.e.reset(); }, "L1 "},
        LoneCase{"Throws", [](Lone&, int) { throw std::runtime_error("thrown"); }, "L1 thrown L2 L3 "},
        LoneCase{"ThrowsAfterAddingAnEntry",
                 [](Lone& l, int) {
                     l.e->add(&l, &Lone::other);
                     throw std::runtime_error("thrown");
                 },
                 "L1 thrown L2 O2 L3 O3 "}),
    [](const testing::TestParamInfo<LoneCase>& info) { return std::string(info.param.name); });

TEST(Event, ALoneEntryIsSkippedWhenItsTargetIsFreedOrItsFilterMisses) {
    std::vector<std::string> log;
    Event<int> e;
    auto gone = std::make_unique<Listener>();
    gone->log = &log;
    gone->name = "gone";
    e.add(gone.get(), &Listener::onValue);
    gone.reset();
    e.raise(1);
    EXPECT_TRUE(log.empty());

    Listener kept;
    kept.log = &log;
    kept.name = "kept";
    Event<int> filtered;
    filtered.add(&kept, &Listener::onValue, 0b10);
    filtered.raiseFiltered(0b01, 2);
    filtered.raiseFiltered(0b10, 3);
    filtered.raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"kept:3", "kept:4"}));
}

}  // namespace
