#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/binding_helper.hpp"

using namespace velmo;

namespace {

// One action of a scenario: subscribe or remove a listener, or dispatch a name.
struct Step {
    enum Kind { SUBSCRIBE, REMOVE, DISPATCH } kind;
    int listener = -1;
    std::string name;
};
Step Sub(int listener) {
    return {Step::SUBSCRIBE, listener, {}};
}
Step Remove(int listener) {
    return {Step::REMOVE, listener, {}};
}
Step Send(std::string name) {
    return {Step::DISPATCH, -1, std::move(name)};
}

// The first time a listener handles onName, it performs step (inside that dispatch).
struct Reaction {
    int listener;
    std::string onName;
    Step step;
};

struct Case {
    std::string label;
    std::vector<std::vector<std::string>> names;  // per listener; empty: every name
    std::vector<Step> steps;
    std::vector<Reaction> reactions;
    std::vector<std::string> expected;  // "<listener>:<name>" per handled call, in call order
    bool filteredSkipsOthers = true;    // false once the names outnumber the filter's bits
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

struct Scenario;

// Handles the names it was given (all without names), comparing them itself as real handlers do.
class Listener : public platform::Trackable {
public:
    Listener(Scenario& s, int index, std::vector<std::string> names)
        : m_Scenario(s), m_Index(index), m_Names(std::move(names)) {
        for (const std::string& n : m_Names) m_Views.emplace_back(n);
    }
    void Handle(void* sender, const BindingEventArgs& args);
    std::span<const std::string_view> Names() const { return m_Views; }
    bool Handles(std::string_view name) const {
        if (m_Names.empty()) return true;
        for (const std::string& n : m_Names)
            if (n == name) return true;
        return false;
    }

private:
    Scenario& m_Scenario;
    int m_Index;
    std::vector<std::string> m_Names;
    std::vector<std::string_view> m_Views;
};

struct Scenario {
    int sender = 0;
    BindingHelper helper{&sender};
    bool filtered;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<Reaction> reactions;
    std::vector<bool> fired;
    std::vector<std::string> log;
    int callsForOtherNames = 0;
    int wrongSender = 0;

    Scenario(const Case& c, bool withNames) : filtered(withNames), reactions(c.reactions) {
        fired.assign(reactions.size(), false);
        for (size_t i = 0; i < c.names.size(); ++i)
            listeners.push_back(std::make_unique<Listener>(*this, int(i), c.names[i]));
    }

    void Run(const Step& step) {
        switch (step.kind) {
            case Step::SUBSCRIBE: {
                Listener* l = listeners[size_t(step.listener)].get();
                if (filtered)
                    helper.Subscribe(l, &Listener::Handle, l->Names());
                else
                    helper.OnPropertyChanged.add(l, &Listener::Handle);
                break;
            }
            case Step::REMOVE:
                helper.OnPropertyChanged.remove(listeners[size_t(step.listener)].get(), &Listener::Handle);
                break;
            case Step::DISPATCH:
                helper.Dispatch(step.name);
                break;
        }
    }

    void Handled(int index, std::string_view name) {
        log.push_back(std::to_string(index) + ":" + std::string(name));
        for (size_t i = 0; i < reactions.size(); ++i) {
            if (fired[i] || reactions[i].listener != index || reactions[i].onName != name) continue;
            fired[i] = true;
            Run(reactions[i].step);
        }
    }
};

void Listener::Handle(void* sender, const BindingEventArgs& args) {
    if (sender != &m_Scenario.sender) ++m_Scenario.wrongSender;
    const std::string_view name = args.PropertyName;
    if (!Handles(name)) {
        ++m_Scenario.callsForOtherNames;
        return;
    }
    m_Scenario.Handled(m_Index, name);
}

std::vector<std::string> ManyNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("N" + std::to_string(i));
    return names;
}

std::vector<Case> Cases() {
    return {
        {"ListenersWithoutNamesHearEveryName",
         {{}, {"A"}},
         {Sub(0), Sub(1), Send("A"), Send("B")},
         {},
         {"0:A", "1:A", "0:B"}},
        {"OrderKeptAcrossFilteredAndUnfiltered",
         {{"A"}, {}, {"A", "B"}, {"B"}},
         {Sub(0), Sub(1), Sub(2), Sub(3), Send("A"), Send("B"), Send("C")},
         {},
         {"0:A", "1:A", "2:A", "1:B", "2:B", "3:B", "1:C"}},
        {"NamesNobodyHandles",
         {{"A"}, {"B"}},
         {Sub(0), Sub(1), Send("Z"), Send(""), Send("A"), Send("AA")},
         {},
         {"0:A"}},
        {"AddedDuringDispatchHearsFromTheNextOne",
         {{"A"}, {"A"}},
         {Sub(0), Send("A"), Send("A")},
         {{0, "A", Sub(1)}},
         {"0:A", "0:A", "1:A"}},
        {"NameFirstSubscribedDuringDispatch",
         {{"A"}, {"C"}, {}},
         {Sub(0), Sub(2), Send("C"), Send("A"), Send("C"), Send("A")},
         {{0, "A", Sub(1)}},
         {"2:C", "0:A", "2:A", "2:C", "1:C", "0:A", "2:A"}},
        {"RemovedDuringDispatchFinishesThatRaise",
         {{"A"}, {"A"}, {}},
         {Sub(0), Sub(1), Sub(2), Send("A"), Send("A"), Send("B")},
         {{0, "A", Remove(1)}},
         {"0:A", "1:A", "2:A", "0:A", "2:A", "2:B"}},
        {"SameListenerTwice",
         {{"A"}, {}},
         {Sub(0), Sub(1), Sub(0), Send("A"), Send("B"), Remove(0), Send("A")},
         {},
         {"0:A", "1:A", "0:A", "1:B", "0:A", "1:A"}},
        {"DispatchInsideDispatch",
         {{"A"}, {"B"}, {}},
         {Sub(0), Sub(1), Sub(2), Send("A"), Send("B")},
         {{0, "A", Send("B")}},
         {"0:A", "1:B", "2:B", "2:A", "1:B", "2:B"}},
        {"MoreNamesThanBits",
         {ManyNames(32), {"N31"}, {"N0"}},
         {Sub(0), Sub(1), Sub(2), Send("N31"), Send("N0"), Send("X")},
         {},
         {"0:N31", "1:N31", "0:N0", "2:N0"},
         false},
    };
}

class BindingHelperFilterTest : public ::testing::TestWithParam<Case> {};

TEST_P(BindingHelperFilterTest, NamedSubscriptionsHandleTheSameCallsInTheSameOrder) {
    const Case& c = GetParam();
    for (bool withNames : {false, true}) {
        SCOPED_TRACE(withNames ? "subscribed with names" : "subscribed without names");
        Scenario s(c, withNames);
        for (const Step& step : c.steps) s.Run(step);
        EXPECT_EQ(s.log, c.expected);
        EXPECT_EQ(s.wrongSender, 0);
        if (withNames && c.filteredSkipsOthers) {
            EXPECT_EQ(s.callsForOtherNames, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BindingHelperFilterTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
