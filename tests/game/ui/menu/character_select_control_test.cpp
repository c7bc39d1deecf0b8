/*
 * Drives the character selection panel through its buttons and compares what it shows with the
 * player's record. Each test prepares the record first, because the panel is expected to reflect
 * it on opening, and then reads labels, selection, balance and locks. The panel's current
 * character can differ from the saved one: previews and purchases change the former, and Done
 * writes the latter. Previews load over several frames, so tests that need one step until the
 * model is loaded and its cover is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/ui/menu/menu_panel_fixture.hpp"
#include "ui/menu/character_button_control.hpp"
#include "ui/menu/character_select_control.hpp"
#include "ui/menu/character_select_ui_model.hpp"
#include "ui/menu/ui_model.hpp"

namespace kvo::zeph::test {
namespace {

// Labels are compared with their markup, so the prefix must match to the character, including the
// trailing space before the number.
const std::string LEVEL_PREFIX = "<size=85%><color=#B4B4B4>LVL</color></size> ";

// The helpers read view, which refers to the panel opened last, so OpenPanel has to run before
// them. closes keeps counting across panels within a test.
class CharacterSelectControlTest : public MenuPanelTest {
protected:
    CharacterSelectControl* view = nullptr;
    int closes = 0;

    CharacterSelectControl* OpenPanel() {
        view = Open<CharacterSelectControl>(
            CharacterSelectControl::TEMPLATE_ID,
            [this](CharacterSelectControl& v) { v.OnClose.add([this] { ++closes; }); });
        return view;
    }
    // Gives nullptr when no button carries the character. Callers dereference the result directly,
    // so ask only for characters the panel lists.
    CharacterButtonControl* Button(CharacterType character) {
        for (auto* button :
             view->m_CharacterSelectRoot->object().getAllInChildren<CharacterButtonControl>(true))
            if (button->Character()->Type == character) return button;
        return nullptr;
    }
    // Clicks by scene path, as a player would, instead of calling the button's handler. The
    // assertion leaves only this helper, so the calling test runs on after a failed click.
    void Press(CharacterType character) {
        platform::testkit::ClickResult result = ui.click(Button(character)->sceneObject().path());
        ASSERT_TRUE(result.ok()) << result.toString();
    }
    bool CoverShown() { return view->m_LoaderCanvasGroup->object().activeSelf(); }
    // A loaded model alone is not enough, as the cover may still hide it. A missing model counts
    // as not ready, which lets stepUntil poll this from the first frame.
    bool PreviewReady() {
        const auto& model = view->Stage()->Model();
        return model && model->IsLoaded() && !CoverShown();
    }
    const XPDefinition& XP() { return *Definitions().XPDefinition; }
};

TEST_F(CharacterSelectControlTest, StartsOnTheSavedCharacterAndDoneSavesIt) {
    // Unlocking and selecting come before OpenPanel, since the test is about the state the panel
    // starts in.
    record->UnlockCharacter(CharacterType::VESKA);
    record->SetActiveCharacter(CharacterType::VESKA);
    OpenPanel();
    ASSERT_NE(GameTimer::Instance(), nullptr);
    EXPECT_TRUE(Button(CharacterType::VESKA)->IsSelected());
    EXPECT_FALSE(Button(CharacterType::NUBBO)->IsSelected());
    ASSERT_TRUE(stepUntil([&] { return PreviewReady(); }, 120, "preview"));
    EXPECT_EQ(Text(*view, "PanelRoot/NameText"), "Veska");
    // The preview's texture matches the target's pixel size.
    const auto& texture = view->m_UIModelTarget->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, view->Stage()->m_Camera->targetTexture());
    // Canvas units times the scale factor give pixels, and adding 0.5 before the cast rounds to
    // nearest: 333 units at 1.5 are 499.5 pixels, which become 500.
    EXPECT_EQ(texture->width(), int(view->m_UIModelTarget->rectTransform()->rect().width *
                                        view->m_UIModelTarget->canvas()->scaleFactor() +
                                    0.5f));
    Click(*view, "SelectionRoot/DoneButton");
    step(30);
    EXPECT_EQ(record->ActiveCharacter(), CharacterType::VESKA);
    EXPECT_EQ(closes, 1);
    view->Dispose();
    // The timer lives as long as the panel. One frame is stepped after Dispose before its instance
    // is expected to be gone.
    step();
    EXPECT_EQ(GameTimer::Instance(), nullptr);
}

TEST_F(CharacterSelectControlTest, LockedCharacterIsPreviewedAndBoughtOnlyWithEnough) {
    const int64_t price = Definitions().GetCharacterDefinitionByType(CharacterType::GRUMO)->UnlockCost();
    // The balances sit on both sides of the limit: for a price of 500 they are 499 and 500. The
    // failing one must come first, because the successful purchase unlocks the character for good
    // and the button would no longer read PREVIEW.
    for (const int64_t balance : {price - 1, price}) {
        SCOPED_TRACE(balance);
        const bool enough = balance >= price;
        record->SetVuzezEdir(balance);
        OpenPanel();
        EXPECT_EQ(ui.text(Button(CharacterType::GRUMO)->sceneObject().path()), "PREVIEW");
        Press(CharacterType::GRUMO);
        EXPECT_TRUE(view->IsPreviewing());
        EXPECT_TRUE(Visible(*view, "PreviewRoot/PurchaseButton"));
        EXPECT_FALSE(view->m_SelectionRoot->activeSelf());
        // A locked character is shown as level 1 without experience, so the bar counts from 0
        // towards level 2.
        EXPECT_EQ(Text(*view, "PanelRoot/XPBarText"), "0/" + std::to_string(XP().GetXPForLevel(2)));
        EXPECT_EQ(Text(*view, "PanelRoot/HPText"), "12");
        // The panel's character follows the preview at once, while the record still holds the old
        // one, as checked further down.
        EXPECT_EQ(view->ActiveCharacter(), CharacterType::GRUMO);
        Click(*view, "PreviewRoot/PurchaseButton");
        if (enough) {
            auto dialog = OpenDialogData();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->Header, "Unlock Grumo");
            EXPECT_EQ(dialog->MessageBody, "Would you like to purchase Grumo?");
            EXPECT_EQ(dialog->VuzezEdirAmount, price);
            EXPECT_EQ(Answer("YES"), "");
        } else {
            ExpectOnlyInsufficientFunds(price);
        }
        EXPECT_EQ(record->IsCharacterUnlocked(CharacterType::GRUMO), enough);
        // The exact price leaves nothing, and a refused purchase must leave the balance untouched.
        EXPECT_EQ(record->VuzezEdir(), enough ? 0 : balance);
        EXPECT_EQ(view->IsPreviewing(), !enough);
        EXPECT_EQ(Button(CharacterType::GRUMO)->IsSelected(), enough);
        EXPECT_EQ(locks, 0);
        // Saved only at Done.
        EXPECT_EQ(record->ActiveCharacter(), CharacterType::NUBBO);
        if (enough) {
            EXPECT_EQ(ui.text(Button(CharacterType::GRUMO)->sceneObject().path()), LEVEL_PREFIX + "1");
            Click(*view, "SelectionRoot/DoneButton");
            EXPECT_EQ(record->ActiveCharacter(), CharacterType::GRUMO);
        } else {
            // Cancelling falls back to the character in the record, which the preview never
            // changed.
            Click(*view, "PreviewRoot/CancelButton");
            EXPECT_FALSE(view->IsPreviewing());
            EXPECT_EQ(view->ActiveCharacter(), CharacterType::NUBBO);
        }
        // The panel is disposed before the next pass opens another and overwrites view.
        view->Dispose();
        step(2);
    }
}

TEST_F(CharacterSelectControlTest, ExperienceBarAndButtonFollowTheLevel) {
    const int32_t top = XP().CharacterMaxLevel;
    struct Case {
        const char* name;
        int32_t level;
        int32_t intoLevel;  // experience beyond the level's start
    };
    for (const Case& c : {Case{"mid level", 3, 40}, Case{"top level", top, 0}}) {
        SCOPED_TRACE(c.name);
        record->SetCharacterLevel(CharacterType::NUBBO, c.level);
        // The record stores total experience, so the level's starting total is added to the part
        // gained within it.
        record->SetCharacterXP(CharacterType::NUBBO, XP().GetTotalXPForLevel(c.level) + c.intoLevel);
        OpenPanel();
        const std::string bar = Text(*view, "PanelRoot/XPBarText");
        // The bar is filled by moving its right anchor, so x is the filled fraction: 40 of 200
        // would give 0.2.
        const float fill = view->m_XPBarFill->rectTransform()->anchorMax().x;
        EXPECT_EQ(Text(*view, "PanelRoot/LevelText"), LEVEL_PREFIX + std::to_string(c.level));
        if (c.level < top) {
            // GetXPForLevel is the span leading up to a level, unlike GetTotalXPForLevel, which is
            // the running sum. Level 3 therefore needs the span of level 4.
            const int32_t needed = XP().GetXPForLevel(c.level + 1);
            EXPECT_EQ(bar, std::to_string(c.intoLevel) + "/" + std::to_string(needed));
            EXPECT_FLOAT_EQ(fill, float(c.intoLevel) / float(needed));
            EXPECT_EQ(view->m_XPBarFill->color(), CharacterSelectControl::FILL_COLOR_NORMAL);
            EXPECT_FALSE(view->m_MaxLevelRoot->activeSelf());
            const int32_t missing =
                XP().GetTotalXPForLevel(c.level + 1) - record->GetCharacterXP(CharacterType::NUBBO);
            // Integer arithmetic rounds the cost up to the next hundred. With 130 missing at 3
            // each, 390 + 99 = 489 gives 4 and so 400; an exact 400 stays 400.
            EXPECT_EQ(view->CurrentSkipCost(), 100 * ((missing * XP().SkipCostPerXP + 99) / 100));
            EXPECT_EQ(ui.text(Button(CharacterType::NUBBO)->sceneObject().path()),
                      LEVEL_PREFIX + std::to_string(c.level));
        } else {
            // No further level exists at the top, so the bar shows the last span as complete, even
            // though the experience gained beyond the level's start is 0.
            const std::string needed = std::to_string(XP().GetXPForLevel(top));
            EXPECT_EQ(bar, needed + "/" + needed);
            EXPECT_EQ(fill, 1.0f);
            EXPECT_EQ(view->m_XPBarFill->color(), CharacterSelectControl::FILL_COLOR_MAX);
            EXPECT_TRUE(view->m_MaxLevelRoot->activeSelf());
            EXPECT_EQ(ui.text(Button(CharacterType::NUBBO)->sceneObject().path()), "MAX");
        }
        view->Dispose();
        step(2);
    }
}

TEST_F(CharacterSelectControlTest, LevelSkipSpendsItsPriceAndHoldsTheLockForItsAnimation) {
    record->SetCharacterLevel(CharacterType::NUBBO, 2);
    record->SetCharacterXP(CharacterType::NUBBO, XP().GetTotalXPForLevel(2));
    OpenPanel();
    const int32_t cost = view->CurrentSkipCost();
    ASSERT_GT(cost, 0);
    // The balance equals the cost exactly, so the skip must succeed and leave zero.
    record->SetVuzezEdir(cost);
    view->SkipLevel();
    // Payment and level change take effect immediately, before any animation frame. Only the lock
    // lasts until the animation ends.
    EXPECT_EQ(record->VuzezEdir(), 0);
    EXPECT_EQ(record->GetCharacterLevel(CharacterType::NUBBO), 3);
    EXPECT_EQ(locks, 1);
    // A full bar to fill (1 s), the shine (0.4 s) and the bounce (0.9 s).
    stepSeconds(2.2);
    EXPECT_EQ(locks, 1);
    // The animation parts add up to 2.3 s, so the checks at 2.2 s and 2.5 s enclose the moment of
    // release.
    stepSeconds(0.3);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(ui.text(Button(CharacterType::NUBBO)->sceneObject().path()), LEVEL_PREFIX + "3");

    // Too little: the spend's own dialog, nothing else.
    view->SkipLevel();
    // The cost is read again because it now belongs to the step from level 3 to 4. The balance is
    // zero after the first skip.
    ExpectOnlyInsufficientFunds(view->CurrentSkipCost());
    EXPECT_EQ(record->GetCharacterLevel(CharacterType::NUBBO), 3);
    EXPECT_EQ(locks, 0);
}

TEST_F(CharacterSelectControlTest, SwitchingBackWhileALoadRunsShowsThatCharacterOnce) {
    record->UnlockCharacter(CharacterType::GRUMO);
    OpenPanel();
    ASSERT_TRUE(stepUntil([&] { return PreviewReady(); }, 120, "first preview"));
    // The presses follow each other without waiting for a preview, so loads overlap and the last
    // choice has to win.
    Press(CharacterType::GRUMO);
    Press(CharacterType::NUBBO);
    Press(CharacterType::GRUMO);
    ASSERT_TRUE(stepUntil([&] { return PreviewReady(); }, 120, "grumo preview"));
    // The pointer serves as the model's identity. If a superseded load finished late and replaced
    // the preview, it would differ after the extra frames.
    const UIModel* shown = view->Stage()->Model().get();
    step(30);
    EXPECT_EQ(view->Stage()->Model().get(), shown);
    EXPECT_EQ(view->ActiveCharacter(), CharacterType::GRUMO);
    EXPECT_EQ(Text(*view, "PanelRoot/NameText"), "Grumo");
}

TEST_F(CharacterSelectControlTest, PreviewThatCannotLoadSaysSoAndCustomizeWaitsForNothing) {
    // The active skin's library is neither on the device nor downloadable.
    auto skin = Definitions().GetCharacterSkinDefinitionByID("nubbo_gold");
    skin->AssetLibrary = "LibraryNowhere";
    // Making this skin active directs the panel's preview to the library that cannot be found.
    record->SetActiveCharacterSkin(CharacterType::NUBBO, "nubbo_gold");
    OpenPanel();
    step(10);
    // The cover stays up after the failure because it carries the message.
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(Text(*view, "UIModelTarget/LoaderCanvasGroup/LoaderLbl"),
              "PREVIEW UNAVAILABLE\n\nNETWORK CONNECTION REQUIRED TO DOWNLOAD MISSING DATA");
    // The character's own library is loaded: customisation opens at once.
    int shows = 0;
    view->OnShowCharacterCustomization.add([&] { ++shows; });
    Click(*view, "SelectionRoot/CustomizeButton");
    // Checked straight after the click and with no lock held: the failed skin preview must not
    // delay customisation, which depends on the character's library instead.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(locks, 0);
}

TEST_F(CharacterSelectControlTest, SelectAnimationWithoutAPreviewLogsAndCompletes) {
    OpenPanel();
    view->Stage()->UnloadCharacter();
    view->Stage()->ShowCharacter(CharacterType::NUBBO, false);
    // This second stage has never been given a character, so its model list is empty and index 0
    // is already out of range. The panel's own stage is not the one under test.
    auto* stage = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CharacterSelectUIModel>(
        CharacterSelectUIModel::TEMPLATE_ID);
    int completed = 0;
    stage->PlaySelectAnimation([&] { ++completed; });
    // Completion must come within the call, as no frame is stepped. A caller that continues from
    // the callback is thus not stuck when there is nothing to animate.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(logs().contains(
        "Unable to play the select animation, focused index 0 is outside the model list of size 0"));
    // The stage was created here outside the panel, so disposing the panel would not cover it and
    // the test does it itself.
    stage->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
