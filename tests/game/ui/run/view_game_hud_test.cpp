// The run's HUD view's counters and bars: Vuzez Edir, distance and experience, the damage and boss
// bars, the ability buttons and loadout, and the held weapon's icon.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "effects/status_effect_particles.hpp"
#include "platform/input/input.hpp"
#include "platform/render/particle_system.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/ability_type.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/ui/run/view_game_controller_test.hpp"
#include "ui/widgets/ability_activation_control.hpp"

namespace kvo::zeph::test {
namespace {

// The label lags each change by half a second, and each change runs on its own delay. Frames(0.2)
// is 12, so the second change comes at frame 12. At frame 27 (0.45 s) the first is still pending
// and the label reads 0. At frame 33 (0.55 s) it shows 1,200 while the second is 21 frames old,
// and at frame 45 the second, now 33 frames old, has taken over.
TEST_F(ViewGameControllerTest, EachVuzezEdirChangeShowsItsOwnTotalHalfASecondOfRunTimeLater) {
    ASSERT_TRUE(BeginAndShowHud());
    platform::ui::Text& label = *Content().VuzezEdirLbl;
    EXPECT_EQ(label.text(), "0");
    Session().SetVuzezEdirFromPickups(1200);
    // The expected text is taken right after the change, because the total at that moment is what
    // the label must show later, even though the kills have raised the session's total by then.
    const std::string first = QuantityText(Session().TotalVuzezEdirObtained());
    step(Frames(0.2));
    Session().SetVuzezEdirFromKills(300);
    const std::string second = QuantityText(Session().TotalVuzezEdirObtained());
    step(Frames(0.25));
    EXPECT_EQ(label.text(), "0");
    step(Frames(0.1));
    EXPECT_EQ(label.text(), first);
    EXPECT_EQ(first, "1,200");
    step(Frames(0.2));
    EXPECT_EQ(label.text(), second);

    // While the world is paused the update waits.
    InputManager::Instance()->DispatchGamePaused();
    Session().SetVuzezEdirFromPickups(2000);
    const std::string third = QuantityText(Session().TotalVuzezEdirObtained());
    // Sixty frames are twice the delay, so a delay that kept counting under the pause would have
    // ended here.
    step(Frames(1.0));
    EXPECT_EQ(label.text(), second);
    InputManager::Instance()->DispatchGameResumed();
    // The change was made under the pause, so its whole half second still lies ahead; 33 frames
    // are just over the 30 it needs.
    step(Frames(0.55));
    EXPECT_EQ(label.text(), third);
}

struct DistanceCase {
    const char* name;
    double meters;
    const char* shown;
};

class DistanceLabelTest : public ViewGameControllerTest,
                          public ::testing::WithParamInterface<DistanceCase> {};

// Truncation and rounding part ways here: 987.9 must give 987, where rounding would give 988. The
// label is read without a step in between, so the session's change has to reach it at once.
TEST_P(DistanceLabelTest, DistanceIsTruncatedAndGroupedBeforeTheSuffix) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().SetMetersTravelled(GetParam().meters);
    EXPECT_EQ(Content().ProgressLbl->text(), std::string(GetParam().shown) + "<size=75%>M</size>");
}

INSTANTIATE_TEST_SUITE_P(Distances, DistanceLabelTest,
                         ::testing::Values(DistanceCase{"Truncated", 987.9, "987"},
                                           DistanceCase{"Grouped", 12345.6, "12,345"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two distances are set in order with no frame between them, and shown is the number expected
// after the second.
struct DistanceRewriteCase {
    const char* name;
    double first;
    const char* outsideText;  // written to the label between the two updates, or null
    double second;
    const char* shown;
};

class DistanceRewriteTest : public ViewGameControllerTest,
                            public ::testing::WithParamInterface<DistanceRewriteCase> {};

TEST_P(DistanceRewriteTest, TheLabelAlwaysShowsTheLatestDistance) {
    ASSERT_TRUE(BeginAndShowHud());
    const DistanceRewriteCase& c = GetParam();
    Session().SetMetersTravelled(c.first);
    // Text written by other code must give way even when the meter stands still: 41.5 is the same
    // whole meter as 41.2, yet the label has to read 41 again.
    if (c.outsideText) Content().ProgressLbl->setText(c.outsideText);
    Session().SetMetersTravelled(c.second);
    EXPECT_EQ(Content().ProgressLbl->text(), std::string(c.shown) + "<size=75%>M</size>");
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, DistanceRewriteTest,
    ::testing::Values(DistanceRewriteCase{"SameWholeMeter", 41.2, nullptr, 41.9, "41"},
                      DistanceRewriteCase{"NextMeter", 41.9, nullptr, 42.0, "42"},
                      DistanceRewriteCase{"BackToAnEarlierMeter", 42.5, nullptr, 7.0, "7"},
                      DistanceRewriteCase{"LabelWrittenElsewhere", 41.2, "", 41.5, "41"},
                      DistanceRewriteCase{"LabelWrittenElsewhereThenMoved", 41.2, "x", 43.0, "43"}),
    [](const auto& info) { return std::string(info.param.name); });

// BeginRun does not wait for the intro's end or the countdown, so these are the labels' values
// before anything is collected.
TEST_F(ViewGameControllerTest, CountersStartAtZeroAndTheExperienceLabelFollowsTheSession) {
    ASSERT_TRUE(BeginRun());
    EXPECT_EQ(Content().VuzezEdirLbl->text(), "0");
    EXPECT_EQ(Content().ProgressLbl->text(), "0<size=75%>M</size>");
    Session().SetExperiencePointsCollected(1500);
    EXPECT_EQ(Content().ExperienceLbl->text(), "<color=#999999><size=90%>XP </size></color>1,500");
}

// Each hit restarts the one-second wince. The second hit lands 36 frames after the first; 36
// frames later the first is 72 frames old and the second 36, so a portrait that still winces
// proves the restart. Another 30 frames make the second hit 66 frames old, past its 60, and the
// normal portrait is back.
TEST_F(ViewGameControllerTest, DamageMovesTheBarAndNumbersAndWincesForOneSecondAfterTheLastHit) {
    ASSERT_TRUE(BeginAndShowHud());
    CharacterSession& character = Character();
    const auto normal = Content().CharacterPortraitImg->sprite();
    const int32_t total = character.TotalHitPoints();
    // Keeps the first two hits from killing: a total of 5 gives 2 and then 1.
    ASSERT_GT(total, 4);
    // Taken before the first hit, as the full-health width that the shortened bar is measured
    // against.
    const float fullWidth = Content().CharacterHealthFill->sizeDelta().x;

    character.SetCurrentHitPoints(total / 2);
    EXPECT_EQ(Content().CharacterHealthCurrent->text(), std::to_string(total / 2));
    EXPECT_EQ(Content().CharacterHealthTotal->text(), std::to_string(total));
    EXPECT_FLOAT_EQ(Content().CharacterHealthFill->sizeDelta().x, fullWidth * character.HitPointPercentage());
    const auto wincing = Content().CharacterPortraitImg->sprite();
    EXPECT_NE(wincing, normal);
    step(Frames(0.6));
    character.SetCurrentHitPoints(total / 2 - 1);
    step(Frames(0.6));
    EXPECT_EQ(Content().CharacterPortraitImg->sprite(), wincing) << "1 s after the last hit, not the first";
    step(Frames(0.5));
    EXPECT_EQ(Content().CharacterPortraitImg->sprite(), normal);

    // A killing hit leaves the wincing portrait.
    character.SetCurrentHitPoints(0);
    // Ninety frames would have ended the wince of an ordinary hit.
    step(Frames(1.5));
    EXPECT_EQ(Content().CharacterPortraitImg->sprite(), wincing);
    EXPECT_FALSE(HitTest()) << "death hides the HUD";
}

TEST_F(ViewGameControllerTest, EveryBossHitPointChangeMovesItsBarAndWinces) {
    ASSERT_TRUE(BeginAndShowHud());
    BossSession& boss = Boss();
    const auto normal = Content().BossPortraitImg->sprite();
    const float fullWidth = Content().BossHealthFill->sizeDelta().x;
    // Kept beside the width so the test can tell a bar that shrinks in place from one that also
    // shifts.
    const float x = Content().BossHealthFill->localPosition().x;
    boss.SetCurrentHitPoints(boss.TotalHitPoints() / 4);
    EXPECT_EQ(Content().BossHealthCurrent->text(), std::to_string(boss.TotalHitPoints() / 4));
    EXPECT_FLOAT_EQ(Content().BossHealthFill->sizeDelta().x, fullWidth * boss.HitPointPercentage());
    EXPECT_FLOAT_EQ(Content().BossHealthFill->localPosition().x, x) << "the boss bar keeps its left end";
    // Looking the hurt icon up by the boss's own library and name pins down which portrait is
    // shown; the character's test only compares sprites with each other.
    EXPECT_EQ(Content().BossPortraitImg->sprite(),
              Sprite(boss.BossUIAssetLibraryLookup(), boss.BossPortraitIconNameHurt()));
    step(Frames(1.1));
    EXPECT_EQ(Content().BossPortraitImg->sprite(), normal);
}

// The upgrade and the loadout go into the user data before the run begins, so the run starts with
// them. HEAL takes slot 0 and FORTUNE slot 1, which is the order of the two click paths below.
TEST_F(ViewGameControllerTest, AbilityPressActivatesItAndHealKeepsThePortraitWhileFortuneShowsTheMultiplier) {
    app().UserData()->SetDoesOwnDoubleVuzezEdirUpgrade(true);
    const std::vector<AbilityType> loadout = {AbilityType::HEAL, AbilityType::FORTUNE};
    app().UserData()->SetAbilityLoadout(loadout);
    ASSERT_TRUE(BeginAndShowHud());
    EXPECT_FLOAT_EQ(Content().VuzezEdirMultiplierLbl->alpha(), 1.0f)
        << "visible from the start with the upgrade";

    ASSERT_TRUE(ui().click(Path("Footer/AbilityControl0")));
    ASSERT_NE(Session().ActiveAbilityDefinition(), nullptr);
    EXPECT_EQ(Session().ActiveAbilityDefinition()->Type, AbilityType::HEAL);
    // While one ability runs, the other button is flagged; ending the ability must clear the flag
    // and stop the health particles without a frame in between.
    EXPECT_TRUE(Content().AbilityControls[1]->IsOtherAbilityActive());
    EXPECT_TRUE(Content().CharacterHealthParticleSystem->ParticleSystem()->isPlaying());
    const auto normal = Content().CharacterPortraitImg->sprite();
    // Losing a single point is enough: the number must follow it while the portrait stays as it
    // was.
    Character().SetCurrentHitPoints(Character().TotalHitPoints() - 1);
    EXPECT_EQ(Content().CharacterHealthCurrent->text(), std::to_string(Character().TotalHitPoints() - 1));
    EXPECT_EQ(Content().CharacterPortraitImg->sprite(), normal) << "no wince while healing";
    Session().EndActiveAbility();
    EXPECT_FALSE(Content().AbilityControls[1]->IsOtherAbilityActive());
    EXPECT_FALSE(Content().CharacterHealthParticleSystem->ParticleSystem()->isPlaying());

    step(Frames(0.3));
    ASSERT_TRUE(ui().click(Path("Footer/AbilityControl1")));
    ASSERT_NE(Session().ActiveAbilityDefinition(), nullptr);
    EXPECT_EQ(Session().ActiveAbilityDefinition()->Type, AbilityType::FORTUNE);
    // The upgrade alone reads x2 and FORTUNE on top of it x4, so ending the ability has to bring
    // the text back to x2.
    EXPECT_EQ(Content().VuzezEdirMultiplierLbl->text(), "x4");
    Session().EndActiveAbility();
    EXPECT_EQ(Content().VuzezEdirMultiplierLbl->text(), "x2");
}

// Each fade gets 66 frames, after which the alpha must have arrived fully at 1 or at 0. The
// particles do not fade with it: their playing state is checked right after the press and right
// after the end.
TEST_F(ViewGameControllerTest, WithoutTheUpgradeTheMultiplierFadesInForFortuneAndOutAfterIt) {
    const std::vector<AbilityType> loadout = {AbilityType::FORTUNE};
    app().UserData()->SetAbilityLoadout(loadout);
    ASSERT_TRUE(BeginAndShowHud());
    platform::ui::Text& label = *Content().VuzezEdirMultiplierLbl;
    EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
    ASSERT_TRUE(ui().click(Path("Footer/AbilityControl0")));
    EXPECT_TRUE(Content().VuzezEdirParticleSystem->ParticleSystem()->isPlaying());
    step(Frames(1.1));
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    // Read at full alpha, to show later that fading out leaves the text alone.
    const std::string text = label.text();
    Session().EndActiveAbility();
    EXPECT_FALSE(Content().VuzezEdirParticleSystem->ParticleSystem()->isPlaying());
    step(Frames(1.1));
    EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
    EXPECT_EQ(label.text(), text) << "the text is the template's";
}

// The count enabled says how many buttons, from the first on, must hold an ability. It may be
// lower than the loadout's length but not higher, as the test reads loadout[i] for each i below
// it.
struct LoadoutCase {
    const char* name;
    std::vector<AbilityType> loadout;
    size_t enabled;
};

class LoadoutTest : public ViewGameControllerTest, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(LoadoutTest, ButtonsTakeTheLoadoutInOrderAndTheRestStayInactive) {
    app().UserData()->SetAbilityLoadout(GetParam().loadout);
    ASSERT_TRUE(BeginRun());
    const auto& controls = Content().AbilityControls;
    // The walk covers all buttons, so those past the loadout are checked for having no ability and
    // the inactive colour.
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < GetParam().enabled) {
            ASSERT_NE(controls[i]->Ability(), nullptr);
            EXPECT_EQ(controls[i]->Ability()->Type, GetParam().loadout[i]);
        } else {
            EXPECT_EQ(controls[i]->Ability(), nullptr);
            EXPECT_EQ(controls[i]->m_AbilityButtonBackground->color(),
                      AbilityActivationControl::INACTIVE_COLOR);
        }
    }
}

// In the long case MAGNET, SHIELD and BOMB take the first three buttons in that order, and DAZE
// and HEAL find none.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, LoadoutTest,
    ::testing::Values(LoadoutCase{"Empty", {}, 0}, LoadoutCase{"One", {AbilityType::BOMB}, 1},
                      LoadoutCase{"LongerThanTheButtons",
                                  {AbilityType::MAGNET, AbilityType::SHIELD, AbilityType::BOMB,
                                   AbilityType::DAZE, AbilityType::HEAL},
                                  3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewGameControllerTest, HeldWeaponShowsItsIconWithTheFlashAndNoWeaponHidesIt) {
    ASSERT_TRUE(BeginAndShowHud());
    const std::shared_ptr<WeaponDefinition>& weapon = app().AppData()->GameDefinition->WeaponDefinitions[0];
    Character().SetEquippedWeaponSession(std::make_shared<WeaponSession>(weapon));
    EXPECT_EQ(Content().WeaponIconImg->sprite(), Sprite(weapon->IconLookup, weapon->IconName));
    EXPECT_TRUE(ui().isVisible(Path("Footer/WeaponBtn")));
    step(Frames(0.15));
    EXPECT_TRUE(ui().isVisible(Path("Footer/WeaponBtn/WeaponIconImg")));
    EXPECT_GT(Content().WeaponPickUpFlash->alpha(), 0.5f) << "at the first peak of the flash";
    step(Frames(0.55));
    EXPECT_FLOAT_EQ(Content().WeaponPickUpFlash->alpha(), 0.0f) << "the flash ends dark";

    // A null session stands for empty hands; the icon's object has 12 frames to become inactive.
    Character().SetEquippedWeaponSession(nullptr);
    step(Frames(0.2));
    EXPECT_FALSE(Content().WeaponIconImg->object().activeSelf());
}

struct MissingSpriteCase {
    const char* name;
    const char* iconLookup;  // empty: the weapon's own
    const char* iconName;
    const char* logged;
};

class MissingSpriteTest : public ViewGameControllerTest,
                          public ::testing::WithParamInterface<MissingSpriteCase> {};

TEST_P(MissingSpriteTest, WeaponIconWithoutItsSpriteShowsNothingAndTheLookupLogs) {
    ASSERT_TRUE(BeginAndShowHud());
    // A copy, because the icon fields are changed below and the definition in AppData is shared;
    // editing that one would change the weapon for its other users too.
    auto weapon = std::make_shared<WeaponDefinition>(*app().AppData()->GameDefinition->WeaponDefinitions[0]);
    if (*GetParam().iconLookup) weapon->IconLookup = GetParam().iconLookup;
    weapon->IconName = GetParam().iconName;
    Character().SetEquippedWeaponSession(std::make_shared<WeaponSession>(weapon));
    EXPECT_EQ(Content().WeaponIconImg->sprite(), nullptr);
    EXPECT_TRUE(logs().contains(GetParam().logged));
    step(Frames(0.5));
    EXPECT_FALSE(world().IsPaused()) << "the run goes on";
}

// There are two ways to miss: the weapon's own lookup is found but lacks the name, which logs the
// sprite's name, or the lookup itself is not found, which logs the lookup's key.
INSTANTIATE_TEST_SUITE_P(
    Sprites, MissingSpriteTest,
    ::testing::Values(MissingSpriteCase{"NameNotInTheLookup", "", "IconWeaponMissing",
                                        "Sprite with name IconWeaponMissing doesn't exist in the lookup!"},
                      MissingSpriteCase{"LookupNotInMemory", "LibraryMissingUIAssets_VUSpriteLookup.template",
                                        "IconWeaponMissing",
                                        "LibraryMissingUIAssets_VUSpriteLookup.template"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
