/*
 * Drives sound-making widgets through the UI driver and checks which interface cues reach the
 * audio log, and in which group. Tests build widgets under the fixture's canvas, set their flags
 * before the first frame, tap or drag them by object path and then read Plays(). Each Plays() call
 * moves the log mark forward, so a read also discards earlier sounds before the next check. The
 * hand switch tests go further and follow a tap into the local settings, the saved file, and the
 * response event with its shake.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/dialogs/error_generic_button_data_vo.hpp"
#include "app/local_settings.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/error_generic_button.hpp"
#include "ui/widgets/hand_button.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "ui/widgets/sfx_scroll_rect.hpp"
#include "ui/widgets/sfx_toggle.hpp"

namespace kvo::zeph::test {
namespace {

class SoundControlsTest : public WidgetTest {
protected:
    SFXButton* Button(const std::string& name, platform::Object* parent = nullptr) {
        platform::Object* object = UIObject(name, parent);
        object->add<platform::ui::NonDrawingGraphic>();
        SFXButton* button = object->add<SFXButton>();
        button->PlayClickSFX = true;
        return button;
    }
    // The saved local settings file, empty while there is none.
    static std::vector<uint8_t> SettingsFile() {
        std::ifstream in(FilePathConstants::FILE_PATH_LOCAL_SETTINGS_DATA(), std::ios::binary);
        // A stream that could not be opened reaches its end at once, so a missing file yields an
        // empty vector rather than an error.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // The switch with its two buttons, created as a template would make it.
    HandButton* Hand() {
        platform::Object* root = UIObject("Hand", nullptr, platform::Vec2(300.0f, 300.0f));
        // The root stays inactive so that both button fields, and listeners a test adds, are in
        // place before the switch comes alive. The caller must activate it before tapping.
        root->setActive(false);
        HandButton* hand = root->add<HandButton>();
        hand->OpenHandButton = Button("OpenHand", root);
        hand->ClosedHandButton = Button("ClosedHand", root);
        return hand;
    }
};

// Toggles start off here, so the first tap switches on silently and the second switches off with a
// click.
TEST_F(SoundControlsTest, ToggleClicksOnlyWhenSwitchedOffAndDecidesBeforeItsFirstFrame) {
    platform::Object* object = UIObject("Toggle");
    object->add<platform::ui::NonDrawingGraphic>();
    SFXToggle* toggle = object->add<SFXToggle>();
    platform::Object* quiet = UIObject("QuietToggle");
    quiet->add<platform::ui::NonDrawingGraphic>();
    // Both toggles are 100 high, so an offset of 300 keeps them apart and each tap reaches its own
    // toggle.
    platform::ui::rectOf(*quiet)->setAnchoredPosition(platform::Vec2(0.0f, 300.0f));
    SFXToggle* silent = quiet->add<SFXToggle>();
    silent->PlayClickSFX = false;
    // The first frame settles whether a toggle clicks, so PlayClickSFX must have its final value
    // before this step.
    step();
    silent->PlayClickSFX = true;  // too late

    ASSERT_TRUE(ui().click(object->path()));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(Plays().empty());
    ASSERT_TRUE(ui().click(object->path()));
    EXPECT_EQ(Plays(), (std::vector<Play>{{"UIButtonClick.asset", UI}}));

    ASSERT_TRUE(ui().click(quiet->path()));
    // The second tap switches the toggle off, the change that made the other one sound.
    ASSERT_TRUE(ui().click(quiet->path()));
    EXPECT_FALSE(silent->isOn());
    EXPECT_TRUE(Plays().empty());
}

// One drag on a scroll view, with the enabled axes, the sound flag and the number of scroll plays
// expected on release.
struct FlickCase {
    const char* name;
    bool horizontal;
    bool vertical;
    bool playScrollSFX;
    platform::Vec2 drag;  // over 5 frames: the last frame moves a fifth of it
    int plays;
};

class ScrollFlickTest : public SoundControlsTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(ScrollFlickTest, ReleaseWithAFastLastMovePlaysTheScrollSoundOnce) {
    const FlickCase& c = GetParam();
    platform::Object* view = UIObject("ScrollView", nullptr, platform::Vec2(400.0f, 400.0f));
    view->add<platform::ui::NonDrawingGraphic>();
    SFXScrollRect* scroll = view->add<SFXScrollRect>();
    // Content of 2000 in a view of 400 leaves room to scroll on both axes.
    platform::Object* content = UIObject("Content", view, platform::Vec2(2000.0f, 2000.0f));
    scroll->setContent(platform::ui::rectOf(*content));
    scroll->setHorizontal(c.horizontal);
    scroll->setVertical(c.vertical);
    scroll->PlayScrollSFX = c.playScrollSFX;
    step();

    ASSERT_TRUE(ui().drag(view->path(), c.drag, 5));
    // The plays are kept in a local because a second Plays() call would return nothing.
    const std::vector<Play> plays = Plays();
    EXPECT_EQ(int(plays.size()), c.plays);
    for (const Play& play : plays) EXPECT_EQ(play, (Play{"UIScroll.asset", SFX}));
}

// The limit is 20 units in the last frame, in either direction: 100 / 5 = 20 plays, 99.5 / 5 =
// 19.9 does not. One enabled axis over the limit is enough, as with x at 5 and y at 30, while
// movement along a disabled axis is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollFlickTest,
    ::testing::Values(FlickCase{"Exactly20", true, false, true, {100.0f, 0.0f}, 1},
                      FlickCase{"Minus20", true, false, true, {-100.0f, 0.0f}, 1},
                      FlickCase{"Just19_9", true, false, true, {99.5f, 0.0f}, 0},
                      FlickCase{"YOnBothAxes", true, true, true, {25.0f, 150.0f}, 1},
                      FlickCase{"BothAxesOff", false, false, true, {150.0f, 150.0f}, 0},
                      FlickCase{"FlickOnTheDisabledAxis", true, false, true, {0.0f, 150.0f}, 0},
                      FlickCase{"SoundOff", true, true, false, {150.0f, 150.0f}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundControlsTest, HandSwitchFlipsTheSettingAndQueuesASave) {
    HandButton* hand = Hand();
    SFXButton* open = hand->OpenHandButton.get();
    SFXButton* closed = hand->ClosedHandButton.get();
    hand->object().setActive(true);
    // A fresh install starts open.
    ASSERT_TRUE(app().LocalSettings()->IsHandOpen);
    EXPECT_TRUE(open->object().activeSelf());
    EXPECT_FALSE(closed->object().activeSelf());

    // Read before any tap, so this may be empty if nothing has been saved yet.
    const std::vector<uint8_t> initial = SettingsFile();
    ASSERT_TRUE(ui().click(open->object().path()));
    EXPECT_FALSE(app().LocalSettings()->IsHandOpen);
    EXPECT_FALSE(open->object().activeSelf());
    EXPECT_TRUE(closed->object().activeSelf());
    // The tap queues the save, so frames must pass before the file shows the new setting.
    step(2);
    const std::vector<uint8_t> closedFile = SettingsFile();
    EXPECT_NE(closedFile, initial);

    ASSERT_TRUE(ui().click(closed->object().path()));
    EXPECT_TRUE(app().LocalSettings()->IsHandOpen);
    EXPECT_TRUE(open->object().activeSelf());
    EXPECT_FALSE(closed->object().activeSelf());
    step(2);
    EXPECT_NE(SettingsFile(), closedFile);
}

TEST_F(SoundControlsTest, AboutOneTapInTwentySoundsShakesAndRaisesTheResponse) {
    // A fixed seed keeps the random draws, and so the response count, repeatable.
    reseed(36);
    HandButton* hand = Hand();
    platform::Object* root = &hand->object();
    SFXButton* open = hand->OpenHandButton.get();
    SFXButton* closed = hand->ClosedHandButton.get();
    int responses = 0;
    hand->OnResponseTriggered.addPersistent([&] { ++responses; });
    root->setActive(true);

    const platform::Vec3 start = root->transform().localPosition();
    const int taps = 400;
    int upgrades = 0;
    bool shook = false;
    for (int i = 0; i < taps; ++i) {
        const int before = responses;
        // Each tap flips the setting and swaps the visible button, so the target is chosen anew
        // every time.
        ASSERT_TRUE(ui().click((app().LocalSettings()->IsHandOpen ? open : closed)->object().path()));
        // Reading here, before the waits below, catches the half-second Upgrade clip while its
        // adapter still reports a group. The ordinary click sounds are skipped.
        for (const Play& play : Plays()) {
            if (play.cue != "Upgrade.asset") continue;
            ++upgrades;
            EXPECT_EQ(play.group, UI);
        }
        if (responses > before) {
            step(3);
            // A single sample could happen to match the start position, so one displaced sample
            // over the whole run is enough.
            shook = shook || root->transform().localPosition() != start;
            // The wait outlasts the shake, after which the root must be back exactly where it
            // began, or offsets would add up over repeated shakes.
            stepSeconds(1.1);
            EXPECT_EQ(root->transform().localPosition(), start);
        }
    }
    EXPECT_EQ(upgrades, responses);
    // 400 taps at one in twenty average 20 responses with a standard deviation of about 4.4, so 8
    // to 36 is a generous band.
    EXPECT_GE(responses, 8);
    EXPECT_LE(responses, 36);
    EXPECT_TRUE(shook);
}

TEST_F(SoundControlsTest, DialogRowHandsItsCallbackOverOnceAndKeepsTheButtonsOwnClick) {
    platform::Object* object = UIObject("Row", nullptr, platform::Vec2(300.0f, 100.0f));
    object->setActive(false);
    object->add<platform::ui::NonDrawingGraphic>();
    ErrorGenericButton* row = object->add<ErrorGenericButton>();
    row->Btn = object->add<SFXButton>();
    row->Btn->PlayClickSFX = true;
    row->Lbl = UIObject("Label", object)->add<platform::ui::Text>();
    object->setActive(true);

    int callbacks = 0;
    auto vo = std::make_shared<ErrorGenericButtonDataVO>(
        "caf\u00e9 ok", [&] { ++callbacks; }, ErrorGenericButtonType::WHITE);
    int presses = 0;
    // The row passes its callback to the press handler instead of running it, so the handler
    // decides whether it runs. Counting both shows one handover per tap.
    row->Init(vo, [&](std::function<void()> callback) {
        ++presses;
        if (callback) callback();
    });
    EXPECT_EQ(row->Lbl->text(), "CAF\u00c9 OK");

    row->EnableInteraction();
    // Enabling twice must not register the press twice, or one tap would count as two.
    row->EnableInteraction();
    ASSERT_TRUE(ui().click(object->path()));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(callbacks, 1);

    row->DisableInteraction();
    // Drops the click sound of the first tap, so the check below sees just the second one.
    Plays();
    ASSERT_TRUE(ui().click(object->path()));
    EXPECT_EQ(presses, 1);
    // The button's own click sound survives the row being disabled.
    EXPECT_EQ(Plays(), (std::vector<Play>{{"UIButtonClick.asset", UI}}));

    // Without a press handler a tap does nothing.
    row->Init(vo, nullptr);
    row->EnableInteraction();
    ASSERT_TRUE(ui().click(object->path()));
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
