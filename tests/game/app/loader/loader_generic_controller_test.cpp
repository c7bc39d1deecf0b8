/*
 * Drives the generic loader through show, hide, progress and dispose, one simulated frame at a
 * time, and checks what its template displays. In the LoaderTest cases the fixture first puts the
 * loader into its group, so each starts with a mounted but inactive and invisible loader.
 * Callbacks write lines into a shared journal, which gives both the length of a fade in frames and
 * the order of the callbacks. The loader queues shown and hidden callbacks separately: a queue is
 * run when a fade of its direction ends, and an interrupted fade leaves it waiting for the next
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loader/loader_generic_content.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "tests/game/app/screens/screen_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using State = LoaderGenericController::LoaderState;

// The content pointer is borrowed from the loader. Journal callbacks capture the fixture itself,
// so none may run after the fixture is gone.
class LoaderTest : public ScreenTest {
protected:
    std::shared_ptr<LoaderGenericController> loader;
    LoaderGenericContent* content = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        ScreenTest::SetUp();
        loader = ShowAndWait(std::make_shared<LoaderGenericController>());
        content = loader->GetContent<LoaderGenericContent>();
        ASSERT_NE(content, nullptr);
    }

    // The text is captured by copy, so the callback may outlive the argument; the journal is
    // reached through this.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Frames until the line is in the journal; -1 when it never comes within 2 s.
    int FramesUntil(const std::string& line) {
        // Steps before it looks, so the result is at least 1 even if the line was there already. A
        // case that waits twice for the same line has to clear the journal in between.
        for (int frames = 1; frames <= 120; ++frames) {
            step();
            for (const std::string& l : journal) {
                if (l == line) return frames;
            }
        }
        return -1;
    }
    float SpinnerAngle() const { return content->LoaderSpinnerImage->localEulerAngles().z; }
    std::string Percent() const { return content->PercentAmountText->text(); }
    float Bar() const { return content->LoaderBarFill->value(); }
    // With this fixture the default texts show up as their copy keys; under the application
    // fixture the same loader shows the resolved copy.
    void ExpectReset() const {
        EXPECT_EQ(content->HeaderText->text(), "CP_LOADER_GENERIC_HEADER");
        EXPECT_EQ(content->MessageText->text(), "CP_LOADER_GENERIC_MESSAGE");
        EXPECT_EQ(Percent(), "0%");
        EXPECT_FLOAT_EQ(Bar(), 0.0f);
    }
    void ExpectHidden() const {
        EXPECT_FLOAT_EQ(content->BGGroup->alpha(), 0.0f);
        EXPECT_FLOAT_EQ(content->ContentGroup->alpha(), 0.0f);
        EXPECT_FALSE(content->LoaderVisuals->activeSelf());
    }
    using Journal = std::vector<std::string>;
};

// One fade: the second group starts 0.12 s in and takes 0.2 s.
constexpr int FADE_FRAMES = 20;

// ShowAndWait only mounts the loader in its group. It becomes active through its own Show.
TEST_F(LoaderTest, SitsInvisibleAndResetOnceShownInItsGroup) {
    EXPECT_FALSE(loader->IsActive());
    ExpectHidden();
    ExpectReset();
    EXPECT_EQ(loader->ContentLoadProgress(), nullptr);
}

TEST_F(LoaderTest, SpinnerShowFadesInAndReportsOnceShown) {
    loader->Show(State::SPINNER, Note("shown"), "LOGOUT", "Logging you out!");
    EXPECT_TRUE(loader->IsActive());
    EXPECT_TRUE(content->LoaderSpinner->activeSelf());
    EXPECT_FALSE(content->LoaderPercentage->activeSelf());
    EXPECT_EQ(content->HeaderText->text(), "LOGOUT");
    EXPECT_EQ(content->MessageText->text(), "Logging you out!");

    const int frames = FramesUntil("shown");
    // The fade takes 0.12 + 0.2 = 0.32 s, which is 19.2 frames at 60 per second, so it ends on
    // frame 20. The range 19 to 22 leaves room for the frame in which the tween starts or reports.
    EXPECT_GE(frames, FADE_FRAMES - 1);
    EXPECT_LE(frames, FADE_FRAMES + 2);
    EXPECT_TRUE(content->LoaderVisuals->activeSelf());
    EXPECT_FLOAT_EQ(content->BGGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(content->ContentGroup->alpha(), 1.0f);

    const float angle = SpinnerAngle();
    step(6);
    EXPECT_NE(SpinnerAngle(), angle);
    // Ten times the length of a fade: the callback runs once and is not repeated while the loader
    // stays shown.
    step(200);
    EXPECT_EQ(journal, Journal({"shown"}));
}

TEST_F(LoaderTest, ProgressShowDoesNotTurnTheSpinner) {
    loader->Show(State::PROGRESS, "LOADING", "Your show will begin shortly");
    EXPECT_FALSE(content->LoaderSpinner->activeSelf());
    EXPECT_TRUE(content->LoaderPercentage->activeSelf());
    const float angle = SpinnerAngle();
    step(30);
    EXPECT_FLOAT_EQ(SpinnerAngle(), angle);
}

// The first two callbacks share one fade-in and run in the order they were added. The third
// arrives after that fade-in has ended, so it stays queued through the hide and runs with the next
// fade-in.
TEST_F(LoaderTest, TwoShowsFadeInOnceAndAShowWhenShownWaitsForTheNextFadeIn) {
    loader->Show(State::SPINNER, Note("first"), "A", "a");
    loader->Show(State::SPINNER, Note("second"), "B", "b");
    ASSERT_GT(FramesUntil("second"), 0);
    EXPECT_EQ(journal, Journal({"first", "second"}));

    loader->Show(State::SPINNER, Note("third"), "C", "c");
    // The texts change at once even though this show starts no fade.
    EXPECT_EQ(content->HeaderText->text(), "C");
    const float angle = SpinnerAngle();  // the reset stopped it and this show does not restart it
    step(40);
    EXPECT_FLOAT_EQ(SpinnerAngle(), angle);
    EXPECT_EQ(journal, Journal({"first", "second"}));

    loader->Hide(Note("hidden"));
    ASSERT_GT(FramesUntil("hidden"), 0);
    // An empty callback is accepted; the fade-in started here is what releases the queued third
    // one.
    loader->Show(State::SPINNER, {}, "D", "d");
    ASSERT_GT(FramesUntil("third"), 0);
    EXPECT_EQ(journal, Journal({"first", "second", "hidden", "third"}));
}

TEST_F(LoaderTest, SpinnerStartsAtANewAngleOnEachFadeIn) {
    std::vector<float> starts;
    for (int i = 0; i < 3; ++i) {
        loader->Show(State::SPINNER, "A", "a");
        // Read before any frame is stepped, so this is the start angle without any turning added.
        // Only neighbouring starts are compared below; the first and third may be equal.
        starts.push_back(SpinnerAngle());
        loader->Hide(Note("hidden"));
        ASSERT_GT(FramesUntil("hidden"), 0);
        // Without this the next wait would find the old line after one frame and the loop would go
        // on in the middle of a fade-out.
        journal.clear();
    }
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_NE(starts[1], starts[2]);
}

TEST_F(LoaderTest, HideDuringFadeInFadesOutAndKeepsTheShownCallbacks) {
    loader->Show(State::SPINNER, Note("shown"), "LOGOUT", "Logging you out!");
    // Six frames are 0.1 s, so the fade-in is still running and its second group, due at 0.12 s,
    // has not started.
    step(6);
    loader->Hide(Note("hidden"));
    EXPECT_FALSE(loader->IsActive());
    const int frames = FramesUntil("hidden");
    // The fade-out takes its full length although the fade-in had only come 6 frames far.
    EXPECT_GE(frames, FADE_FRAMES - 1);
    EXPECT_LE(frames, FADE_FRAMES + 2);
    EXPECT_EQ(journal, Journal({"hidden"}));
    ExpectHidden();
    ExpectReset();

    loader->Show(State::SPINNER, "A", "a");
    // This show passes no callback; the line comes from the interrupted show above.
    ASSERT_GT(FramesUntil("shown"), 0);
    EXPECT_EQ(journal, Journal({"hidden", "shown"}));
}

TEST_F(LoaderTest, ShowDuringFadeOutFadesInAndKeepsTheHiddenCallbacks) {
    loader->Show(State::SPINNER, Note("shown"), "A", "a");
    ASSERT_GT(FramesUntil("shown"), 0);
    loader->Hide(Note("hidden"));
    // Interrupts the fade-out after 0.1 s, so the hidden callback stays queued while the loader is
    // shown again.
    step(6);
    loader->Show(State::PROGRESS, Note("shown again"), "B", "b");
    EXPECT_TRUE(loader->IsActive());
    ASSERT_GT(FramesUntil("shown again"), 0);
    EXPECT_FLOAT_EQ(content->BGGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(content->ContentGroup->alpha(), 1.0f);
    EXPECT_EQ(journal, Journal({"shown", "shown again"}));

    // A hide without a callback still runs the queued one when its fade-out ends.
    loader->Hide();
    ASSERT_GT(FramesUntil("hidden"), 0);
}

// There is nothing to fade out, so the callback does not run at once; it waits for the next real
// fade-out.
TEST_F(LoaderTest, HideWhileHiddenOnlyStoresItsCallback) {
    loader->Hide(Note("hidden"));
    step(60);
    EXPECT_TRUE(journal.empty());
    ExpectHidden();

    loader->Show(State::SPINNER, "A", "a");
    step(FADE_FRAMES + 2);
    // A complete fade-in leaves the hidden queue alone.
    EXPECT_TRUE(journal.empty());
    loader->Hide();
    ASSERT_GT(FramesUntil("hidden"), 0);
    EXPECT_EQ(journal, Journal({"hidden"}));
}

struct ProgressCase {
    float value;
    const char* text;
    float bar;
};

TEST_F(LoaderTest, ProgressIsClampedAndShownAsAWholePercentage) {
    // Halves round to the even number: 0.125 gives 12.5 and reads 12%, 0.135 gives 13.5 and reads
    // 14%. Values outside 0 to 1 are clamped before both the text and the bar are set, so 1.2
    // reads 100% and -0.5 reads 0%.
    const std::vector<ProgressCase> cases = {
        {0.125f, "12%", 0.125f}, {0.135f, "14%", 0.135f}, {0.5f, "50%", 0.5f},  {0.994f, "99%", 0.994f},
        {1.2f, "100%", 1.0f},    {-0.5f, "0%", 0.0f},     {1.0f, "100%", 1.0f}, {0.0f, "0%", 0.0f}};
    for (const ProgressCase& c : cases) {
        loader->UpdateProgress(c.value);
        EXPECT_EQ(Percent(), c.text) << c.value;
        EXPECT_FLOAT_EQ(Bar(), c.bar) << c.value;
        EXPECT_FLOAT_EQ(loader->Progress(), c.bar) << c.value;
    }
}

TEST_F(LoaderTest, UpdatesOfTheTextsLastUntilTheNextFadeOut) {
    loader->Show(State::SPINNER, "A", "a");
    loader->UpdateHeader("HEADER");
    loader->UpdateBody("BODY");
    // The percentage text is kept up to date in the spinner state too, where its object is
    // inactive.
    loader->UpdateProgress(0.4f);
    step(FADE_FRAMES + 2);
    EXPECT_EQ(content->HeaderText->text(), "HEADER");
    EXPECT_EQ(content->MessageText->text(), "BODY");
    EXPECT_EQ(Percent(), "40%");
    loader->Hide(Note("hidden"));
    ASSERT_GT(FramesUntil("hidden"), 0);
    // By the time the hidden callback has run, the texts, the percentage and the bar are already
    // back at their defaults.
    ExpectReset();
}

TEST_F(LoaderTest, BoundBarFollowsItsProgressSourceUntilUnbound) {
    TestScreenController owner;
    // The source reads this variable by reference, so changing it and stepping one frame is enough
    // to move the bar.
    float value = 0.25f;
    auto source = std::make_shared<ContentLoadProgress>(owner, [&value] { return value; });
    auto other = std::make_shared<ContentLoadProgress>(owner, [] { return 0.9f; });
    source->Init();
    EXPECT_EQ(source->ID(), "TestScreen_VProc.template Loader");

    loader->Show(source, Note("shown"), "LOADING", "Your show will begin shortly");
    EXPECT_TRUE(content->LoaderPercentage->activeSelf());
    step();
    EXPECT_EQ(Percent(), "25%");
    value = 0.505f;
    step();
    // 50.5 is a half and rounds to the even 50.
    EXPECT_EQ(Percent(), "50%");

    loader->Hide(other, {});  // not the bound one: it still follows, and hides
    EXPECT_EQ(loader->BoundContentLoadProgress(), source);
    value = 0.7f;
    step();
    EXPECT_EQ(Percent(), "70%");

    // The hide above has started a fade-out, so the loader is shown again before it is hidden with
    // the source it is bound to; only that match unbinds it.
    loader->Show(source, {}, "LOADING", "again");
    loader->Hide(source, {});
    EXPECT_EQ(loader->BoundContentLoadProgress(), nullptr);
    // The loader was the one listener on this source, so an empty list shows that it took itself
    // off.
    EXPECT_TRUE(source->OnLoadProgress.empty());
    value = 0.1f;
    step();
    EXPECT_NE(Percent(), "10%");
    source->Dispose();
    other->Dispose();
    owner.Dispose();
}

TEST_F(LoaderTest, BoundBarFollowsALoadingScreen) {
    auto screen = std::make_shared<TestScreenController>();
    std::vector<std::pair<float, std::string>> seen;
    // Held here because the screen lets go of its own reference, and the hide at the end needs the
    // same object to match the bound one.
    std::shared_ptr<ContentLoadProgress> source = screen->ContentLoadProgress();
    loader->Show(source, {}, "LOADING", "Your show will begin shortly");
    // Subscribed after the loader, so the loader has taken each value already.
    screen->ContentLoadProgress()->OnLoadProgress.add(
        [&](float progress) { seen.emplace_back(progress, Percent()); });
    ShowAndWait(screen);
    ASSERT_FALSE(seen.empty());
    for (const auto& [progress, text] : seen) {
        // Rounds the same way as the loader, so the text can be compared exactly for whatever
        // values the screen reports.
        EXPECT_EQ(text, std::to_string(std::lrint(progress * 100.0f)) + "%") << progress;
    }
    EXPECT_GE(loader->Progress(), 0.8f);
    EXPECT_TRUE(source->IsDisposed());  // the screen dropped it after play-in
    // Unbinding compares the object itself, so it works with a source that is already disposed.
    loader->Hide(source, Note("hidden"));
    EXPECT_EQ(loader->BoundContentLoadProgress(), nullptr);
    ASSERT_GT(FramesUntil("hidden"), 0);
}

TEST_F(LoaderTest, DisposingClearsItsGroupAndDropsTheCallbacks) {
    loader->Show(State::SPINNER, Note("shown"), "A", "a");
    loader->Hide(Note("hidden"));
    // Three frames into the fade-out both callbacks are still queued. Dispose has to drop them,
    // and the 60 frames that follow would be long enough for a fade to end and run them.
    step(3);
    loader->Dispose();
    EXPECT_EQ(manager->GetContentGroup("Gui LOADER")->ActiveController(), nullptr);
    step(60);
    EXPECT_TRUE(journal.empty());
    logs().expectNoErrors();
}

// Without its template (never shown in its group) the loader keeps its state, texts and timing.
TEST_F(ScreenTest, LoaderWithoutTemplateKeepsStateAndCallbacks) {
    auto loader = std::make_shared<LoaderGenericController>();
    std::vector<std::string> journal;
    loader->Show(
        LoaderGenericController::LoaderState::SPINNER, [&] { journal.push_back("shown"); }, "LOGOUT",
        "Logging you out!");
    EXPECT_TRUE(loader->IsActive());
    EXPECT_EQ(loader->Title(), "LOGOUT");
    EXPECT_EQ(loader->Message(), "Logging you out!");
    // 25 frames cover the 20 of a fade with some to spare; the timing holds although there is
    // nothing to draw.
    step(25);
    EXPECT_EQ(journal, std::vector<std::string>({"shown"}));
    loader->Hide([&] { journal.push_back("hidden"); });
    EXPECT_FALSE(loader->IsActive());
    step(25);
    EXPECT_EQ(journal, std::vector<std::string>({"shown", "hidden"}));
    EXPECT_EQ(loader->Title(), "CP_LOADER_GENERIC_HEADER");
    loader->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
