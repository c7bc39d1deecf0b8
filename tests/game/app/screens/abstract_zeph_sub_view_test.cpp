/*
 * Checks the fade-in and fade-out of a sub view, the locking of interaction around them and the
 * order in which events and callbacks arrive. The fixture subscribes to the view's events and
 * writes each one into a single journal, to which Note adds the callbacks passed by a test.
 * Comparing the whole journal therefore checks order, repeats and absences at once. Tests that
 * look only at a later phase clear the journal first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_sub_view.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph::test {
namespace {

// Adds nothing, so the tests see the base class's behaviour as it is.
class TestSubView : public AbstractZEPHSubView {};

class SubViewTest : public platform::testkit::EngineTest {
protected:
    std::vector<std::string> journal;
    platform::Object* object = nullptr;
    platform::ui::CanvasGroup* group = nullptr;
    TestSubView* view = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        object = platform::ui::createUIObject("Panel");
        // Added before the view, so the group is already on the object when the view arrives.
        group = object->add<platform::ui::CanvasGroup>();
        view = object->add<TestSubView>();
        view->OnPlayInComplete.add([this] { journal.push_back("in"); });
        view->OnPlayOutComplete.add([this] { journal.push_back("out"); });
        view->OnEnableInteraction.add([this] { journal.push_back("enable"); });
        view->OnDisableInteraction.add([this] { journal.push_back("disable"); });
    }

    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Steps slightly past the fade's length, so that its completion has been handled too.
    void Settle() { stepSeconds(AbstractZEPHSubView::ANIMATION_DURATION + 0.1f); }
    using Journal = std::vector<std::string>;
};

TEST_F(SubViewTest, StartsInactiveAndTransparent) {
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(SubViewTest, PlayInFadesInThenUnlocksAndReports) {
    view->PlayIn(Note("done"));
    EXPECT_TRUE(object->activeSelf());
    // The lock is raised inside PlayIn itself, before a single frame has passed.
    EXPECT_EQ(journal, Journal({"disable"}));
    step(3);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    Settle();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // Interaction is unlocked first, then the event is raised, and the caller's own callback comes
    // last.
    EXPECT_EQ(journal, Journal({"disable", "enable", "in", "done"}));
    EXPECT_FALSE(view->IsTransitioning());

    journal.clear();
    view->PlayOut(Note("done"));
    Settle();
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(journal, Journal({"disable", "enable", "out", "done"}));
}

TEST_F(SubViewTest, PlayOutDuringPlayInRaisesOnlyThePlayOutEvents) {
    view->PlayIn(Note("in done"));
    step(4);
    view->PlayOut(Note("out done"));
    Settle();
    // Further frames give the interrupted fade-in a chance to report late, which it must not do.
    step(20);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // Two locks but one unlock: the interrupted fade-in neither unlocks nor raises "in", and its
    // callback is dropped.
    EXPECT_EQ(journal, Journal({"disable", "disable", "enable", "out", "out done"}));
}

TEST_F(SubViewTest, ClearSelfRaisesCloseToItsSubscribersAfterPlayOut) {
    view->PlayIn();
    Settle();
    journal.clear();
    view->OnClose.add(Note("close"));
    view->ClearSelf();
    Settle();
    // OnClose takes the place of a caller's callback, after the fade-out has been reported.
    EXPECT_EQ(journal, Journal({"disable", "enable", "out", "close"}));
}

TEST_F(SubViewTest, ClearSelfWithoutCloseSubscribersOnlyPlaysOut) {
    view->PlayIn();
    Settle();
    journal.clear();
    view->ClearSelf();
    // Whether anyone listens is settled when ClearSelf is called, not when the fade-out ends, so
    // this subscriber hears nothing.
    view->OnClose.add(Note("close"));  // too late for this clear
    Settle();
    EXPECT_EQ(journal, Journal({"disable", "enable", "out"}));
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SubViewTest, InteractionCallsRaiseTheirEvents) {
    view->DisableInteraction();
    view->EnableInteraction();
    EXPECT_EQ(journal, Journal({"disable", "enable"}));
}

TEST_F(SubViewTest, DisposingMidTransitionUnlocksOnceAndNothingElse) {
    view->PlayIn(Note("done"));
    step(3);
    journal.clear();
    view->Dispose();
    // Disposal releases the lock taken by PlayIn, so interaction is not left disabled, but it
    // reports neither "in" nor "done".
    EXPECT_EQ(journal, Journal({"enable"}));
    step(30);
    EXPECT_EQ(journal, Journal({"enable"}));
}

}  // namespace
}  // namespace kvo::zeph::test
