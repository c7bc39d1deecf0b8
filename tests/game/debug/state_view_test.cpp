// Named UI states driven by templates, and the countdown text of the store timers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/debug/state_view.hpp"
#include "app/debug/time_span_extensions.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_templates.hpp"

using platform::Object;
using zivero::StateView;

namespace {

class StateViewTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> events;

    // "View": Idle (default) and Busy, with a sub-view "Sub" (Idle and Busy) that records too.
    void registerContent() override {
        platform::ui::defineUITemplate("View.template", [this](platform::TemplateContext&, Object& root) {
            StateView* view = AddStates(root, "view");
            view->DefaultState = "Idle";
            Object* sub = platform::ui::createUIObject("Sub", &root.transform());
            view->Subviews = {AddStates(*sub, "sub"), nullptr};
            view->StateListeners.addPersistent(
                [this](const std::string& s) { events.push_back("listener " + s); });
        });
    }
    StateView* AddStates(Object& object, const std::string& tag) {
        auto* view = object.add<StateView>();
        for (const char* name : {"Idle", "Busy"}) {
            view->States.emplace_back();
            view->States.back().StateName = name;
            view->States.back().OnEnter.addPersistent(
                [this, tag, name] { events.push_back(tag + " enters " + name); });
        }
        view->StateChanged.add(
            [this, tag](const std::string& s) { events.push_back(tag + " changed " + s); });
        return view;
    }
    StateView* Make() {
        Object* o = instantiate("View.template");
        return o->get<StateView>();
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

TEST_F(StateViewTest, TheDefaultStateIsEnteredAtCreationAndPassedOn) {
    StateView* view = Make();
    EXPECT_EQ(view->State(), "Idle");
    EXPECT_EQ(Take(), (std::vector<std::string>{"view enters Idle", "view changed Idle", "sub enters Idle",
                                                "sub changed Idle", "listener Idle"}));
    EXPECT_FALSE(view->Initialized());
}

TEST_F(StateViewTest, NamesMatchIgnoringCaseWhileReEntryComparesThemExactly) {
    StateView* view = Make();
    Take();
    view->ChangeState("busy");
    EXPECT_EQ(view->State(), "Busy");
    EXPECT_EQ(Take(), (std::vector<std::string>{"view enters Busy", "view changed Busy", "sub enters Busy",
                                                "sub changed Busy", "listener busy"}));
    view->ChangeState("Busy");  // the active state by its exact name: nothing at all
    EXPECT_TRUE(Take().empty());
    view->ChangeState("busy");  // not its exact name: entered again
    EXPECT_EQ(Take().front(), "view enters Busy");
    view->States[1].AllowRentry = true;
    view->ChangeState("Busy");
    EXPECT_EQ(Take().front(), "view enters Busy");

    EXPECT_EQ(view->GetStateEvent("Busy"), &view->States[1].OnEnter);
    EXPECT_EQ(view->GetStateEvent("busy"), nullptr);
}

TEST_F(StateViewTest, AnUnknownStateLogsAndStillReachesSubViewsAndListeners) {
    StateView* view = Make();
    Take();
    view->ChangeState("Sleep");
    EXPECT_TRUE(logs().contains("State =>Sleep was not found on =>View(Clone)"));
    EXPECT_TRUE(logs().contains("State =>Sleep was not found on =>Sub"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"listener Sleep"}));
    EXPECT_EQ(view->State(), "Idle");
}

TEST_F(StateViewTest, AViewFollowsTheViewItListensToAndEveryMatchingEntryIsEntered) {
    StateView* leader = Make();
    Object* o = platform::createObject("Follower");
    o->setActive(false);  // configured before the engine creates the component
    auto* follower = o->add<StateView>();
    follower->States.emplace_back();
    follower->States.back().StateName = "BUSY";
    follower->States.emplace_back();
    follower->States.back().StateName = "busy";
    follower->StateChanged.add([this](const std::string& s) { events.push_back("follower changed " + s); });
    follower->ListenedStateView = leader;
    o->setActive(true);
    Take();
    leader->ChangeState("Busy");
    std::vector<std::string> got = Take();
    std::vector<std::string> expected = {"view enters Busy", "view changed Busy", "follower changed BUSY",
                                         "follower changed busy"};
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4), expected);
    EXPECT_EQ(follower->State(), "busy");

    platform::destroy(o);
    step();
    leader->ChangeState("Idle");
    EXPECT_EQ(leader->State(), "Idle");
}

TEST_F(StateViewTest, ViewsThatNameEachOtherAsSubViewsStopWithAnError) {
    Object* a = platform::createObject("A");
    Object* b = platform::createObject("B");
    auto* viewA = a->add<StateView>();
    auto* viewB = b->add<StateView>();
    viewA->Subviews = {viewB};
    viewB->Subviews = {viewA};
    viewA->ChangeState("Loop");
    EXPECT_TRUE(logs().contains("passes through a cycle of state views"));
}

TEST(TimeSpanExtensionsTest, CountdownsShowTheTwoLargestPartsWithoutLeadingZeros) {
    using platform::base::TimeSpan;
    struct Case {
        TimeSpan span;
        std::string text;
    };
    const std::vector<Case> cases = {
        {TimeSpan::fromDays(1), "1d:0h"},
        {TimeSpan::fromDays(2) + TimeSpan::fromHours(5) + TimeSpan::fromMinutes(59), "2d:5h"},
        {TimeSpan::fromHours(1), "1h:0m"},
        {TimeSpan::fromHours(3) + TimeSpan::fromMinutes(7) + TimeSpan::fromSeconds(30), "3h:7m"},
        {TimeSpan::fromSeconds(59), "0m:59s"},
        {TimeSpan::fromSeconds(9), "0m:9s"},
        {TimeSpan::fromMinutes(12) + TimeSpan::fromSeconds(3), "12m:3s"},
        {TimeSpan(), "0m:0s"},
        {TimeSpan::fromSeconds(-65), "-1m:-5s"},
    };
    for (const Case& c : cases) EXPECT_EQ(kvo::zeph::TimeSpanExtensions::GetFormattedString(c.span), c.text);
}

}  // namespace
