/*
 * Checks a button that plays a click sound: when the sound is heard, which visual state it shows
 * and how its caption text behaves. The fixture starts the application for its cues and audio log,
 * then puts one button on a canvas of its own under a CanvasGroup. Tests can thus block the button
 * through its own flag or through the group, and tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/app/preloader/preloader_test_fixture.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

class SFXButtonTest : public PreloaderAppTest {
protected:
    // Runs before content registration, so the fixture writes no player record; nothing here needs
    // the preloader to run to its end.
    SFXButtonTest() { m_WritePlayerRecord = false; }

    void SetUp() override {
        PreloaderAppTest::SetUp();
        platform::Object* root = platform::ui::createUIObject("ButtonCanvas");
        platform::ui::Canvas* canvas = root->add<platform::ui::Canvas>();
        // A high order puts this canvas in front of those with a lower one, so that clicks reach
        // the test button.
        canvas->setSortingOrder(1000);
        group = root->add<platform::ui::CanvasGroup>();
        platform::Object* object = platform::ui::createUIObject("SoundButton", &root->transform());
        platform::ui::RectTransform* rect = platform::ui::rectOf(*object);
        rect->setSizeDelta(platform::Vec2(200.0f, 100.0f));
        // Gives the button an area for the pointer to hit without drawing anything.
        object->add<platform::ui::NonDrawingGraphic>();
        button = object->add<SFXButton>();
    }

    platform::ui::CanvasGroup* group = nullptr;
    SFXButton* button = nullptr;
};

TEST_F(SFXButtonTest, ClickPlaysTheSoundOnlyWhenAskedAndInteractable) {
    struct Case {
        const char* name;
        bool playClickSFX;
        bool interactable;
        bool groupAllows;
        int plays;
    };
    // The listener is called once in each row; only the sound depends on the flags. In the last
    // row the button's own flag is on, yet the group alone is enough to silence it.
    const Case cases[] = {
        {"sound on", true, true, true, 1},
        {"sound off", false, true, true, 0},
        {"own flag off", true, false, true, 0},
        {"group blocks", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->PlayClickSFX = c.playClickSFX;
        button->setInteractable(c.interactable);
        group->setInteractable(c.groupAllows);
        int listenerCalls = 0;
        auto token = button->onClick.add([&] { ++listenerCalls; });
        const int before = ClickPlays();
        if (c.interactable && c.groupAllows) {
            ASSERT_TRUE(ui().click(button->object().path()));
        } else {
            // Raised by code while the button cannot be pressed.
            button->onClick.invoke();
        }
        step();
        EXPECT_EQ(listenerCalls, 1);
        EXPECT_EQ(ClickPlays() - before, c.plays);
        // The listener refers to this pass's local counter, so it must be gone before the next
        // pass begins.
        button->onClick.remove(token);
    }
}

TEST_F(SFXButtonTest, KeepsItsLookWhileOnlyAGroupBlocksIt) {
    group->setInteractable(false);
    // Forces the state to be worked out again while the group blocks; otherwise Normal could just
    // be left over from before.
    button->refreshVisualState(true);
    EXPECT_EQ(button->AppliedVisualState(), platform::ui::VisualState::Normal);
    // The group is released first, so that Disabled below can only come from the button's own
    // flag.
    group->setInteractable(true);
    button->setInteractable(false);
    EXPECT_EQ(button->AppliedVisualState(), platform::ui::VisualState::Disabled);
    button->setInteractable(true);
    EXPECT_EQ(button->AppliedVisualState(), platform::ui::VisualState::Normal);
}

TEST_F(SFXButtonTest, ButtonTextNeedsACaption) {
    EXPECT_EQ(button->ButtonText(), "");
    // Without a label the call leaves ButtonText empty. The text is set again once a label is
    // attached, so the test does not rely on the first call being remembered.
    button->SetButtonText("PLAY");
    EXPECT_EQ(button->ButtonText(), "");
    platform::Object* caption = platform::ui::createUIObject("Caption", &button->object().transform());
    button->ButtonTextLabel = caption->add<platform::ui::Text>();
    button->SetButtonText("PLAY");
    EXPECT_EQ(button->ButtonText(), "PLAY");
    EXPECT_EQ(button->ButtonTextLabel->text(), "PLAY");
}

}  // namespace
}  // namespace kvo::zeph::test
