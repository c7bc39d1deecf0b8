#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "framework/content/show_content_command.hpp"
#include "framework/content/single_group_mode.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "tests/framework/content/content_test_fixture.hpp"

using namespace content_test;
using Lines = std::vector<std::string>;

namespace {

TEST_F(ContentTest, ShowsAScreenThroughTheLoadPipelineIntoItsGroup) {
    auto a = Make("A");
    std::vector<void*> senders;
    a->OnLoadContentSuccess.add([&](void* sender, const EventArgs&) { senders.push_back(sender); });
    std::vector<float> progress;

    EXPECT_EQ(manager->Show(a), a);
    EXPECT_TRUE(logs().contains("Showing content_test::ScreenController on Gui VIEW"));
    // Loaded one frame later, not in the call.
    EXPECT_EQ(group->ActiveController(), nullptr);
    EXPECT_EQ(group->PendingController(), a);
    for (int i = 0; i < 20 && !Logged("A ready"); ++i) {
        step();
        progress.push_back(a->LoadProgress());
    }
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A play in", "A ready"}));
    EXPECT_EQ(group->ActiveController(), a);
    EXPECT_EQ(a->State(), ContentState::PlayedIn);
    EXPECT_EQ(a->ProgressAtInit, 1.0f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_EQ(senders, (std::vector<void*>{static_cast<AbstractContentController*>(a.get())}));

    auto* content = a->GetContent<ScreenContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(a->GetContent<velmo::test::CardMarker>(), nullptr);
    EXPECT_EQ(content->GetController<ScreenController>(), a);
    EXPECT_EQ(content->GetController<OtherController>(), nullptr);
    EXPECT_EQ(content->sceneObject().transform().parent(), &group->sceneObject().transform());
    EXPECT_EQ(find("[CG] - Gui VIEW")->transform().children().size(), 1u);
}

TEST_F(ContentTest, ReplacingWaitsForTheOldScreensPlayOutAndDisposal) {
    auto a = Make("A");
    a->AutoPlayOut = false;
    manager->Show(a);
    StepUntilLogged("A ready");
    platform::Ref<ScreenContent> oldContent(a->GetContent<ScreenContent>());

    auto b = MakeOther("B");
    manager->Show(b);
    EXPECT_EQ(a->State(), ContentState::PlayingOut);
    EXPECT_EQ(group->PendingController(), b);
    step(5);
    EXPECT_FALSE(Logged("B hook"));

    a->FinishPlayOut();
    // Disposed and replaced at once, without a frame's delay.
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(group->ActiveController(), b);
    step();
    EXPECT_FALSE(oldContent);
    StepUntilLogged("B ready");
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A play in", "A ready", "A play out", "A disposed",
                              "B hook", "B init", "B play in", "B ready"}));
}

TEST_F(ContentTest, SameTypeIsIgnoredUnlessForcedAndTheActiveOneIsNeverReshown) {
    auto a = Make("A");
    manager->Show(a);
    StepUntilLogged("A ready");
    journal.clear();

    auto same = Make("A2");
    manager->Show(same);
    manager->Show(a, true);
    step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(group->PendingController(), nullptr);
    EXPECT_FALSE(same->IsDisposed());

    manager->Show(same, true);
    StepUntilLogged("A2 ready");
    EXPECT_EQ(journal, (Lines{"A play out", "A disposed", "A2 hook", "A2 init", "A2 play in", "A2 ready"}));
}

TEST_F(ContentTest, OnlyTheLastScreenShownIntoAnEmptyGroupInOneFrameLoads) {
    auto a = Make("A");
    auto b = MakeOther("B");
    manager->Show(a);
    manager->Show(b);
    StepUntilLogged("B ready");
    EXPECT_EQ(journal, (Lines{"B hook", "B init", "B play in", "B ready"}));
    EXPECT_FALSE(a->IsDisposed());
}

TEST_F(ContentTest, ClearPlaysOutAndEmptiesTheGroup) {
    manager->Clear("Gui VIEW");
    manager->Clear("No Such Group");
    step();
    EXPECT_EQ(group->ActiveController(), nullptr);

    auto a = Make("A");
    a->AutoPlayOut = false;
    manager->Show(a);
    StepUntilLogged("A ready");
    manager->Clear("Gui VIEW");
    // A show during the play-out only sets the pending screen; a clear drops it again.
    auto b = MakeOther("B");
    manager->Show(b);
    EXPECT_EQ(group->PendingController(), b);
    manager->Clear("Gui VIEW");
    EXPECT_EQ(group->PendingController(), nullptr);
    a->FinishPlayOut();
    step(5);
    EXPECT_EQ(group->ActiveController(), nullptr);
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A play in", "A ready", "A play out", "A disposed"}));
    EXPECT_TRUE(find("[CG] - Gui VIEW")->transform().children().empty());
}

TEST_F(ContentTest, ShowingDuringPlayInPlaysTheActiveScreenOutAtOnce) {
    auto a = Make("A");
    a->AutoPlayIn = false;
    a->AutoPlayOut = false;
    manager->Show(a);
    StepUntilLogged("A play in");
    auto c = MakeOther("C");
    manager->Show(c);
    EXPECT_EQ(a->State(), ContentState::PlayingOut);
    a->FinishPlayIn();
    a->FinishPlayOut();
    StepUntilLogged("C ready");
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A play in", "A play out", "A ready", "A disposed",
                              "C hook", "C init", "C play in", "C ready"}));
}

TEST_F(ContentTest, ClearSelfRemovesTheScreenBeforeOrAfterPlayIn) {
    auto a = Make("A");
    a->ClearOnInit = true;
    auto b = MakeOther("B");
    manager->Show(a);
    StepUntilLogged("A disposed");
    EXPECT_EQ(group->ActiveController(), nullptr);
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A disposed"}));

    journal.clear();
    manager->Show(b);
    StepUntilLogged("B ready");
    b->RequestClear();
    step();
    EXPECT_EQ(journal, (Lines{"B hook", "B init", "B play in", "B ready", "B play out", "B disposed"}));
    EXPECT_EQ(group->ActiveController(), nullptr);
}

// A screen told to play out before its content exists still finishes its play-out, and the group
// moves on to the pending screen instead of staying busy.
TEST_F(ContentTest, PlayOutWhileLoadingStillCompletesAndTheGroupMovesOn) {
    for (bool playOutAtOnce : {true, false}) {
        SCOPED_TRACE(playOutAtOnce);
        journal.clear();
        manager->Clear("Gui VIEW");
        step(3);
        auto a = Make("A");
        a->AutoPlayOut = playOutAtOnce;
        manager->Show(a);
        step();
        ASSERT_EQ(group->ActiveController(), a);
        ASSERT_EQ(a->GetContent<ScreenContent>(), nullptr);

        auto b = MakeOther("B");
        manager->Show(b);
        EXPECT_TRUE(Logged("A play out (loading)"));
        if (!playOutAtOnce) {
            // Its content arrives meanwhile but is not played in.
            step(10);
            EXPECT_FALSE(Logged("A play in"));
            EXPECT_FALSE(Logged("B hook"));
            a->FinishPlayOut();
        }
        EXPECT_TRUE(a->IsDisposed());
        StepUntilLogged("B ready");
        EXPECT_EQ(group->ActiveController(), b);
        EXPECT_EQ(find("[CG] - Gui VIEW")->transform().children().size(), 1u);
    }
}

TEST_F(ContentTest, GroupsArePlacedInCreationOrderUnderTheirParent) {
    platform::Object* root = platform::createObject("UI Root");
    ContentGroup* top = manager->CreateNewContentGroup(ContentGroupDataVO::Create(
        "Gui MODAL", ContentGroupMode::SINGLE, &root->transform(), platform::Vec3(0.0f, 0.0f, -10.0f)));
    ContentGroup* bottom = manager->CreateNewContentGroup(
        ContentGroupDataVO::Create("Gui PROMPT", ContentGroupMode::SINGLE, &root->transform()));
    ASSERT_EQ(root->transform().children().size(), 2u);
    EXPECT_EQ(&root->transform().children()[0]->object(), &top->sceneObject());
    EXPECT_EQ(&root->transform().children()[1]->object(), &bottom->sceneObject());
    EXPECT_EQ(top->sceneObject().transform().localPosition(), platform::Vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(top->sceneObject().name(), "[CG] - Gui MODAL");
    EXPECT_EQ(manager->GetContentGroup("Gui PROMPT"), bottom);
    EXPECT_EQ(manager->GetContentGroup("Nope"), nullptr);
    // Only root groups are kept across scene loads.
    EXPECT_TRUE(group->sceneObject().survivesSceneSwitch());
    EXPECT_FALSE(top->sceneObject().survivesSceneSwitch());
    EXPECT_EQ(group->GroupDataVO()->Mode, ContentGroupMode::SINGLE);

    // Modes without behaviour make no mode object; their groups ignore shows.
    ContentGroup* stack =
        manager->CreateNewContentGroup(ContentGroupDataVO::Create("Stack", ContentGroupMode::STACK));
    stack->Show(Make("S"));
    EXPECT_EQ(stack->PendingController(), nullptr);
}

TEST_F(ContentTest, MisuseFailsWithItsTexts) {
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[&] { manager->Show(std::make_shared<ScreenController>(&journal, "X", "")); },
         "[Content] - Controller content_test::ScreenController doesn't have a Content Group ID. Did you add "
         "the "
         "ContentGroupAttribute or set the ContentGroupID?"},
        {[&] { manager->Show(std::make_shared<ScreenController>(&journal, "X", "Gui NONE")); },
         "[Content] - Tried to show content_test::ScreenController with Content Group ID of Gui NONE but no "
         "group "
         "exists with that ID!"},
        {[&] { manager->CreateNewContentGroup(ContentGroupDataVO::Create("Gui VIEW")); },
         "[Content] - Tried to add existing group with id Gui VIEW but it already exists!"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    EXPECT_THROW(
        manager->CreateNewContentGroup(ContentGroupDataVO::Create("Multi", ContentGroupMode::MULTIPLE)),
        std::logic_error);
    EXPECT_EQ(manager->GetContentGroup("Multi"), nullptr);
    EXPECT_EQ(group->PendingController(), nullptr);
}

// The error is thrown inside the frame update, which reports it in the log.
TEST_F(ContentTest, AnEmptyTemplateIdFailsAfterTheLibrariesHaveLoaded) {
    auto a = std::make_shared<ScreenController>(&journal, "A", "Gui VIEW", "");
    manager->Show(a);
    StepUntilLogged("A hook");
    step(3);
    EXPECT_TRUE(logs().contains(
        "[Content] - ContentTemplateID is null or empty. Did you set the ContentTemplateID on your "
        "ContentController?"));
    EXPECT_FALSE(Logged("A init"));
    EXPECT_EQ(group->ActiveController(), a);
}

TEST_F(ContentTest, ControllerAndContentDisposeEachOtherOnce) {
    auto a = Make("A");
    manager->Show(a);
    StepUntilLogged("A ready");
    platform::destroy(&a->GetContent<ScreenContent>()->sceneObject());
    step();
    EXPECT_TRUE(a->IsControllerDisposed());
    EXPECT_EQ(a->GetContent<ScreenContent>(), nullptr);
    EXPECT_EQ(journal, (Lines{"A hook", "A init", "A play in", "A ready", "A disposed"}));

    auto b = MakeOther("B");
    manager->Show(b, true);
    StepUntilLogged("B ready");
    EXPECT_FALSE(Logged("A play out"));
    platform::Ref<ScreenContent> content(b->GetContent<ScreenContent>());
    b->Dispose();
    step();
    EXPECT_FALSE(content);
}

TEST_F(ContentTest, ShowContentCommandCompletesOnPlayIn) {
    auto a = Make("A");
    auto command = std::make_shared<ShowContentCommand>(manager, a);
    bool completed = false;
    command->OnComplete.add([&](void*, const EventArgs&) { completed = true; });
    command->Execute();
    StepUntilLogged("A play in");
    EXPECT_TRUE(completed);
    EXPECT_TRUE(command->IsDisposed());
}

TEST_F(ContentTest, DisposingTheManagerDestroysGroupsAndScreens) {
    auto a = Make("A");
    a->AutoPlayOut = false;
    manager->Show(a);
    StepUntilLogged("A ready");
    auto b = MakeOther("B");
    manager->Show(b);
    manager->Dispose();
    step();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(find("[CG] - Gui VIEW"), nullptr);
}

}  // namespace
