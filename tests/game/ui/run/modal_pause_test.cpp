/*
 * Opens the pause modal over a real run and checks what it shows, how its sound toggles behave and
 * how each of its buttons closes it. The tests call OpenOverRun first, because the path helpers
 * read the modal's content. They then click buttons by scene path and step frames until a fade or
 * a view change is done. The resumes counter separates a return to the game from a restart or a
 * quit, and a parameterised fixture runs both exits with the dialog accepted and cancelled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/audio_group.hpp"
#include "app/local_settings.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/math/rect.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "run/environment/environment.hpp"
#include "run/input/input_manager.hpp"
#include "tests/game/app/dialog_answer.hpp"
#include "tests/game/app/merged_library.hpp"
#include "tests/game/app/run_app_test.hpp"
#include "ui/menu/view_main_controller.hpp"
#include "ui/run/modal_pause_content.hpp"
#include "ui/run/modal_pause_controller.hpp"
#include "ui/run/view_game_replay_controller.hpp"

namespace kvo::zeph::test {
namespace {

class ModalPauseTest : public RunAppTest {
protected:
    // The CITY boss's interface lookup, holding the episode's title.
    static constexpr const char* BOSS_LOOKUP = "LibraryGPBossCityTaxiCabUIAssets_VUSpriteLookup.template";

    // Held by the fixture so that a test can still ask IsDisposed() after the modal has left its
    // content group.
    std::shared_ptr<ModalPauseController> modal;
    // One shared instance: the first test compares the image's sprite with this pointer, so an
    // equal but separate sprite would not pass.
    std::shared_ptr<platform::render::Sprite> title =
        platform::render::Sprite::create(nullptr, platform::Rect(0.0f, 0.0f, 300.0f, 80.0f));
    int resumes = 0;

    // The lookup's key goes into the startup library and its template is defined under the same
    // key, so the two must stay in step. The lambda reads the title from the fixture when the
    // template is built, not when it is defined.
    void registerContent() override {
        RunAppTest::registerContent();
        MergeIntoStartupLibrary(engine().resources(), "LibraryPauseTest", {BOSS_LOOKUP});
        engine().templates().define(BOSS_LOOKUP, [this](platform::TemplateContext&, platform::Object& root) {
            root.add<velmo::SpriteAtlasLookup>()->AddSpriteByName("Title", title);
        });
    }

    // Starts a run, pauses its world and opens the modal over it the way the run's screen does.
    void OpenOverRun(EpisodeStageType stage = EpisodeStageType::STAGE_1) {
        // A failed ASSERT returns from this helper alone, not from the test that called it. That
        // is why callers wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with
        // a null modal.
        ASSERT_NE(StartRun(stage), nullptr);
        InputManager::Instance()->DispatchGamePaused();
        modal = std::make_shared<ModalPauseController>();
        modal->OnResumeGame.add([this] { ++resumes; });
        app().m_ContentManager->Show(modal);
        // Waits for the group to finish playing in, at most 120 steps, so that the tests start
        // from a settled modal and not from one still fading in.
        ASSERT_TRUE(stepUntil([&] { return PlayedIn(ModalPauseController::CONTENT_GROUP_ID); }, 120,
                              "modal played in"));
        step();
    }
    // The prefix comes from the live content object, so a test needs no knowledge of where the
    // modal was attached.
    std::string Path(const std::string& relative) const {
        return modal->GetContent<ModalPauseContent>()->sceneObject().path() + "/" + relative;
    }
    std::string Button(const std::string& name) const { return Path("ModalRoot/ContentGroup/Panel/" + name); }
    bool Muted(AudioGroup group) {
        return velmo::audio::AudioManager::Instance()
            ->GetGroup(static_cast<int32_t>(group))
            .AudioTransform()
            .LocalIsMuted();
    }
    // Reads the opacity that marks a toggle's state: 1 while the sound is on, 0.5 once it is
    // muted.
    float ToggleAlpha(const std::string& name) {
        return platform::findByPath(Button(name))->get<platform::ui::Image>()->color().a;
    }
};

TEST_F(ModalPauseTest, ShowsTheStageAndItsCopy) {
    ASSERT_NO_FATAL_FAILURE(OpenOverRun());
    EXPECT_EQ(ui().text(Path("ModalRoot/ContentGroup/Panel/TitleText")), "PAUSED");
    EXPECT_EQ(ui().text(Button("ResumeButton")), "BACK TO GAME");
    EXPECT_EQ(ui().text(Button("RestartButton")), "RESTART ACT");
    EXPECT_EQ(ui().text(Button("QuitButton")), "QUIT TO MAIN MENU");
    EXPECT_EQ(ui().text(Path("ModalRoot/ContentGroup/Panel/StageNameText")), "Act I");
    EXPECT_TRUE(ui().isVisible(Path("ModalRoot/ContentGroup/Panel/StageNameText")));
    // The stage name and the nightmare title exclude each other; the nightmare test below checks
    // the opposite pair.
    EXPECT_FALSE(ui().isVisible(Path("ModalRoot/ContentGroup/Panel/NightmareTitle")));
    EXPECT_FLOAT_EQ(ToggleAlpha("SFXToggleButton"), 1.0f);
    EXPECT_FLOAT_EQ(ToggleAlpha("MusicToggleButton"), 1.0f);
    EXPECT_EQ(modal->GetContent<ModalPauseContent>()->EpisodeTitleImage->sprite(), title);
}

TEST_F(ModalPauseTest, NightmareStageShowsTheNightmareTitleInsteadOfTheStageName) {
    ASSERT_NO_FATAL_FAILURE(OpenOverRun(EpisodeStageType::NIGHTMARE));
    EXPECT_FALSE(ui().isVisible(Path("ModalRoot/ContentGroup/Panel/StageNameText")));
    EXPECT_TRUE(ui().isVisible(Path("ModalRoot/ContentGroup/Panel/NightmareTitle")));
}

// Sound effects are switched once and end muted, while music is switched twice and ends audible.
// The two settings therefore finish in different states, which would expose a toggle wired to the
// wrong group.
TEST_F(ModalPauseTest, TogglesMuteInterfaceSoundsAndMusicAtOnceAndAreSavedOnResume) {
    ASSERT_NO_FATAL_FAILURE(OpenOverRun());
    ASSERT_TRUE(ui().click(Button("SFXToggleButton")));
    ASSERT_TRUE(ui().click(Button("MusicToggleButton")));
    EXPECT_TRUE(app().LocalSettings()->IsSFXMuted);
    EXPECT_TRUE(app().LocalSettings()->IsMusicMuted);
    EXPECT_TRUE(Muted(AudioGroup::UI));
    EXPECT_TRUE(Muted(AudioGroup::Music));
    EXPECT_FLOAT_EQ(ToggleAlpha("SFXToggleButton"), 0.5f);
    EXPECT_FLOAT_EQ(ToggleAlpha("MusicToggleButton"), 0.5f);
    // Music back on.
    ASSERT_TRUE(ui().click(Button("MusicToggleButton")));
    EXPECT_FALSE(Muted(AudioGroup::Music));
    EXPECT_FLOAT_EQ(ToggleAlpha("MusicToggleButton"), 1.0f);

    ASSERT_TRUE(ui().click(Button("ResumeButton")));
    EXPECT_EQ(resumes, 1);
    // Nothing more is taken while it fades.
    EXPECT_FALSE(ui().click(Button("ResumeButton")));
    EXPECT_EQ(resumes, 1);
    ASSERT_TRUE(stepUntil([&] { return modal->IsDisposed(); }, 120, "modal cleared"));
    // With no change left pending and the flag on the next line still set, the mute was kept on
    // closing and not rolled back.
    EXPECT_FALSE(app().LocalSettings()->SettingsChanged());
    EXPECT_TRUE(app().LocalSettings()->IsSFXMuted);
    EXPECT_EQ(Active(ModalPauseController::CONTENT_GROUP_ID), nullptr);
}

TEST_F(ModalPauseTest, BackToGameFadesTheModalOverHalfASecondThenClears) {
    ASSERT_NO_FATAL_FAILURE(OpenOverRun());
    // This raw pointer is read only during the fade, before the wait for disposal below.
    auto* root = modal->GetContent<ModalPauseContent>()->ModalRoot.get();
    ASSERT_TRUE(ui().click(Button("ResumeButton")));
    EXPECT_EQ(resumes, 1);
    step(15);  // a quarter of a second
    // Halfway through a half-second fade the alpha should lie strictly between its ends. The exact
    // value is left open, so the easing curve may change without breaking the test.
    EXPECT_GT(root->alpha(), 0.0f);
    EXPECT_LT(root->alpha(), 1.0f);
    ASSERT_TRUE(stepUntil([&] { return modal->IsDisposed(); }, 60, "modal cleared"));
    // The world stays paused: the opener resumes it after its countdown.
    EXPECT_TRUE(Environment::Instance()->IsPaused());
}

// One way out of the modal: the button pressed and whether its dialog is confirmed. The name
// becomes the test's suffix.
struct ExitCase {
    const char* name;
    const char* button;
    bool confirm;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class ModalPauseExitTest : public ModalPauseTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ModalPauseExitTest, AsksFirstThenLeavesTheRunOrStaysOpen) {
    const ExitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOverRun());
    // Taken after the first run has started, so the later difference counts just the restart: with
    // 5 here, 4 are expected once the next run begins.
    const int32_t tickets = app().UserData()->EnergyAmount();
    ASSERT_TRUE(ui().click(Button(c.button)));
    // The modal waits for the answer.
    EXPECT_FALSE(ui().click(Button("ResumeButton")));
    // An empty string is the expected result; any other text fails the assertion and appears in
    // its message. The lambda lends the fixture's step to the helper, which is a free function.
    ASSERT_EQ(AnswerOpenDialog(c.confirm ? "Ok" : "Cancel", [this](int n) { step(n); }), "");
    // After a cancel the modal must accept clicks again, which the resume below proves by raising
    // the counter from 0 to 1.
    if (!c.confirm) {
        step();
        EXPECT_FALSE(modal->IsDisposed());
        ASSERT_TRUE(ui().click(Button("ResumeButton")));
        EXPECT_EQ(resumes, 1);
        return;
    }
    // A confirmed exit must not raise OnResumeGame, or the opener would take it for a return to
    // the game.
    EXPECT_EQ(resumes, 0);
    ASSERT_TRUE(stepUntil([&] { return modal->IsDisposed(); }, 120, "modal cleared"));
    // Wrapped in std::string to compare characters; two plain char pointers would compare
    // addresses.
    if (std::string(c.button) == "QuitButton") {
        // The replay view is looked up in this same group, so a played-in group alone does not
        // prove that the main menu arrived. The type is checked as well.
        ASSERT_TRUE(
            stepUntil([&] { return PlayedIn("Gui VIEW") && ActiveAs<ViewMainController>("Gui VIEW"); }, 600,
                      "main menu"));
        EXPECT_EQ(Active("GAME VIEW"), nullptr);
        return;
    }
    // The replay view starts the same stage again, which takes a ticket.
    ASSERT_TRUE(stepUntil([&] { return ActiveAs<ViewGameReplayController>("Gui VIEW") != nullptr; }, 600,
                          "replay view"));
    EXPECT_EQ(ActiveAs<ViewGameReplayController>("Gui VIEW")->Stage(), EpisodeStageType::STAGE_1);
    ASSERT_TRUE(stepUntil([&] { return RunStarted(); }, 600, "next run"));
    EXPECT_EQ(app().UserData()->EnergyAmount(), tickets - 1);
}

INSTANTIATE_TEST_SUITE_P(Exits, ModalPauseExitTest,
                         ::testing::Values(ExitCase{"RestartOk", "RestartButton", true},
                                           ExitCase{"RestartCancel", "RestartButton", false},
                                           ExitCase{"QuitOk", "QuitButton", true},
                                           ExitCase{"QuitCancel", "QuitButton", false}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             // GoogleTest requires these suffixes to be unique within the suite
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kvo::zeph::test
