/*
 * Tests of a round button base class that turns its selected, locked and empty flags into a state,
 * a background sprite and a tint. A probe subclass opens the setters to the tests, counts the
 * calls to its hooks and can refuse to have its background painted. Tests put the probe on an
 * object with an image and a button, set flags and read the result back from the image. Sprites
 * come from a lookup that is fetched when the button is created, so it has to be loaded before
 * that.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/image.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/abstract_round_button_control.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

using State = AbstractRoundButtonControl::State;

class ProbeRoundButton : public AbstractRoundButtonControl {
public:
    using AbstractRoundButtonControl::SetIsEmpty;
    using AbstractRoundButtonControl::SetIsLocked;
    // Consulted when the button is activated, so it has to be set while the object is still
    // inactive.
    bool paintsBackground = true;
    int stateUpdates = 0;
    int presses = 0;
    // Replaces the lookup fetched at creation, and the next setter call takes its sprite from the
    // new one.
    void UseLookup(velmo::SpriteAtlasLookup* lookup) { m_BackgroundLookup = lookup; }

protected:
    bool ShouldUpdateBackground() const override { return paintsBackground; }
    void HandleOnStateUpdated() override { ++stateUpdates; }
    void HandleOnPress() override { ++presses; }
};

class RoundButtonTest : public WidgetTest {
protected:
    ProbeRoundButton* MakeButton(bool paintsBackground = true) {
        platform::Object* object = UIObject("RoundButton", nullptr, platform::Vec2(160.0f, 160.0f));
        // Holds back activation, and with it the first paint, until `paintsBackground` has been
        // set.
        object->setActive(false);
        object->add<platform::ui::Image>();
        object->add<SFXButton>();
        ProbeRoundButton* button = object->add<ProbeRoundButton>();
        button->paintsBackground = paintsBackground;
        object->setActive(true);
        return button;
    }
    std::string Sprite(ProbeRoundButton* button) {
        return NameOf(button->object().get<platform::ui::Image>()->sprite());
    }
    static platform::Color Tint(ProbeRoundButton* button) {
        return button->object().get<platform::ui::Image>()->color();
    }
};

struct FlagsCase {
    const char* name;
    bool selected, locked, empty;
    State state;
    const char* sprite;
    bool grey;
};

class RoundButtonLookTest : public RoundButtonTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(RoundButtonLookTest, FlagsChooseStateSpriteAndTint) {
    LoadSprites();
    const FlagsCase& c = GetParam();
    ProbeRoundButton* button = MakeButton();
    // Each setter repaints, so the look passes through other states on the way, and the checks see
    // the one left by the last call.
    button->SetIsEmpty(c.empty);
    button->SetIsLocked(c.locked);
    button->SetIsSelected(c.selected);
    EXPECT_EQ(button->CurrentState(), c.state);
    EXPECT_EQ(Sprite(button), c.sprite);
    const platform::Color expected =
        c.grey ? platform::Color(0.5f, 0.5f, 0.5f, 1.0f) : platform::Color(1, 1, 1, 1);
    EXPECT_EQ(Tint(button), expected);
}

// Selected wins over locked, and locked wins over empty. The sprite follows the state, so a locked
// and empty button shows the plain one. Grey depends on locked and empty together, whether or not
// the button is selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundButtonLookTest,
    ::testing::Values(
        FlagsCase{"None", false, false, false, State::DEFAULT, "ButtonRound", false},
        FlagsCase{"Empty", false, false, true, State::EMPTY, "ButtonRoundEmpty", false},
        FlagsCase{"Locked", false, true, false, State::LOCKED, "ButtonRound", false},
        FlagsCase{"LockedEmpty", false, true, true, State::LOCKED, "ButtonRound", true},
        FlagsCase{"Selected", true, false, false, State::SELECTED, "ButtonRoundSelected", false},
        FlagsCase{"SelectedLocked", true, true, false, State::SELECTED, "ButtonRoundSelected", false},
        FlagsCase{"SelectedLockedEmpty", true, true, true, State::SELECTED, "ButtonRoundSelected", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundButtonTest, EverySetterRepaintsAndLockedOrEmptyButtonsStillReportPresses) {
    LoadSprites();
    ProbeRoundButton* button = MakeButton();
    // Activation already counts as one state update.
    EXPECT_EQ(button->stateUpdates, 1);
    EXPECT_EQ(Sprite(button), "ButtonRound");
    // Clearing the sprite makes the repaint visible: the next call sets a flag to the value it
    // already has, and the sprite still comes back.
    button->object().get<platform::ui::Image>()->setSprite(nullptr);
    button->SetIsSelected(false);
    EXPECT_EQ(button->stateUpdates, 2);
    EXPECT_EQ(Sprite(button), "ButtonRound");

    button->SetIsLocked(true);
    button->SetIsEmpty(true);
    // The flags change the look and not the input, so a press on a locked and empty button reaches
    // the hook.
    ASSERT_TRUE(ui().click(button->object().path()));
    EXPECT_EQ(button->presses, 1);
}

TEST_F(RoundButtonTest, ButtonThatPaintsItsOwnBackgroundGetsNoFirstState) {
    ProbeRoundButton* button = MakeButton(false);
    EXPECT_EQ(button->stateUpdates, 0);
    // Later setter calls still update the state and call the hook, but the image is left without a
    // sprite.
    button->SetIsLocked(true);
    EXPECT_EQ(button->stateUpdates, 1);
    EXPECT_EQ(button->CurrentState(), State::LOCKED);
    EXPECT_EQ(button->object().get<platform::ui::Image>()->sprite(), nullptr);
}

TEST_F(RoundButtonTest, MissingSpritesAndAnUnloadedLookup) {
    // Not loaded: the asset manager's error when the button is created.
    MakeButton();
    EXPECT_TRUE(logs().contains(AbstractRoundButtonControl::BACKGROUND_LOOKUP));
    // Drops the error about the lookup so that the later log check sees new messages.
    logs().clear();

    LoadSprites();
    ProbeRoundButton* button = MakeButton();
    // Knows just the plain sprite, so the empty state below asks for a name it does not have.
    auto* partial = UIObject("PartialLookup")->add<velmo::SpriteAtlasLookup>();
    partial->AddSpriteByName("ButtonRound", SpriteNamed("ButtonRound"));
    button->UseLookup(partial);
    const int updates = button->stateUpdates;
    button->SetIsEmpty(true);
    EXPECT_TRUE(logs().contains("Sprite with name ButtonRoundEmpty doesn't exist"));
    // A missing sprite clears the image instead of leaving the old one in place, and the state and
    // the hook go ahead as usual.
    EXPECT_EQ(button->object().get<platform::ui::Image>()->sprite(), nullptr);
    EXPECT_EQ(button->CurrentState(), State::EMPTY);
    EXPECT_EQ(button->stateUpdates, updates + 1);
}

}  // namespace
}  // namespace kvo::zeph::test
