#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "effects/status_effect_particles.hpp"
#include "framework/content/content_group.hpp"
#include "platform/input/input.hpp"
#include "platform/render/particle_system.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/ability_type.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/input/input_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/ui/run/view_game_test.hpp"
#include "ui/menu/goal_control.hpp"
#include "ui/run/episode_intro_control.hpp"
#include "ui/run/modal_pause_content.hpp"
#include "ui/run/modal_pause_controller.hpp"
#include "ui/widgets/ability_activation_control.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

constexpr int FPS = 60;

int Frames(double seconds) {
    return int(seconds * FPS + 0.5);
}

std::string QuantityText(int64_t amount) {
    return QuantityUtil::FormatQuantityLongForm(amount);
}

class ViewGameControllerTest : public ViewGameTest {
protected:
    EpisodeIntroControl* Intro() {
        platform::Object* object = find(Path("IntroHolder/EpisodeIntro"));
        return object ? object->get<EpisodeIntroControl>() : nullptr;
    }
    // Frames stepped until the predicate holds (the test fails past maxFrames).
    int FramesUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
        const int64_t start = frame();
        EXPECT_TRUE(stepUntil(pred, maxFrames, what));
        return int(frame() - start);
    }
    int FireEvents() { return m_FireEvents; }
    void CountFireEvents() {
        InputManager::Instance()->OnCharacterFireWeapon.add([this] { ++m_FireEvents; }, &m_Guard);
    }

private:
    int m_FireEvents = 0;
    platform::Trackable m_Guard;
};

TEST_F(ViewGameControllerTest, IntroHoldsTheWorldThenTheCountdownRunsItAndShowsTheHud) {
    ASSERT_TRUE(BeginRun());
    // Played in: the intro runs over a paused world, the HUD hidden and without touch input.
    EXPECT_TRUE(world().IsPaused());
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(HitTest());
    EXPECT_FLOAT_EQ(HeaderY(), ViewGameController::HEADER_HIDE_OFFSET);
    EXPECT_FLOAT_EQ(FooterY(), -ViewGameController::FOOTER_HIDE_OFFSET);
    ASSERT_NE(Intro(), nullptr);
    EXPECT_TRUE(ui().isVisible(Path("IntroSkipButton")));
    EXPECT_FALSE(Session().IsStatsTimerRunning());

    // 1.2 s fade, 1.06 s chomp, 2 s hold and 1 s opening.
    const int introFrames = FramesUntil([this] { return View()->HasEndedIntro(); }, 400, "intro ended");
    EXPECT_NEAR(introFrames, Frames(5.26), 3);
    EXPECT_EQ(cues["UIEpisodeIntro.asset"], 1);
    EXPECT_EQ(Intro(), nullptr) << "disposed at its end";
    EXPECT_FALSE(ui().isVisible(Path("IntroSkipButton")));

    // The world runs behind the countdown; input, statistics and the HUD wait for its end.
    EXPECT_FALSE(world().IsPaused());
    EXPECT_FALSE(Interactable());
    EXPECT_FALSE(HitTest());
    EXPECT_FALSE(Session().IsStatsTimerRunning());
    step();
    EXPECT_EQ(Content().CountdownImage->sprite(), Sprite(ViewGameController::COUNTDOWN_LOOKUP, "Countdown3"));
    step(Frames(0.8));
    EXPECT_EQ(Content().CountdownImage->sprite(), Sprite(ViewGameController::COUNTDOWN_LOOKUP, "Countdown2"));

    const int countdownFrames =
        FramesUntil([this] { return !View()->IsCountingDown(); }, 300, "countdown ended") + Frames(0.8) + 1;
    EXPECT_NEAR(countdownFrames, Frames(3.2), 3);
    EXPECT_EQ(cues["CountdownTick.asset"], 4);
    EXPECT_FALSE(Content().CountdownImage->object().activeSelf());
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(Session().IsStatsTimerRunning());

    // Header and footer slide in over 1 s.
    step(Frames(0.5));
    EXPECT_GT(HeaderY(), 0.0f);
    EXPECT_LT(HeaderY(), ViewGameController::HEADER_HIDE_OFFSET);
    step(Frames(0.6));
    EXPECT_FLOAT_EQ(HeaderY(), 0.0f);
    EXPECT_FLOAT_EQ(FooterY(), 0.0f);
}

struct SkipCase {
    const char* name;
    double skipAt;     // seconds after the intro started
    double remaining;  // seconds from the skip to its end
};

class IntroSkipTest : public ViewGameControllerTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(IntroSkipTest, SkipEndsThePlayInAtOnceAndPlaysTheRestAtDoubleSpeed) {
    ASSERT_TRUE(BeginRun());
    step(Frames(GetParam().skipAt));
    ASSERT_TRUE(ui().click(Path("IntroSkipButton")));
    EXPECT_FALSE(ui().isVisible(Path("IntroSkipButton")));
    ASSERT_NE(Intro(), nullptr);
    EXPECT_FLOAT_EQ(Intro()->ChompPosition(), 0.0f) << "the jaws are closed";
    EXPECT_FLOAT_EQ(Intro()->m_BlackOverlay->alpha(), 0.0f) << "the overlay is clear";
    EXPECT_TRUE(world().IsPaused());

    const int frames = FramesUntil([this] { return View()->HasEndedIntro(); }, 400, "intro ended") + 1;
    EXPECT_NEAR(frames, Frames(GetParam().remaining), 3);
    EXPECT_FALSE(world().IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Skips, IntroSkipTest,
                         ::testing::Values(SkipCase{"DuringTheFade", 0.5, (2.0 + 1.0) / 2.0},
                                           SkipCase{"DuringTheHold", 3.0, (4.26 - 3.0 + 1.0) / 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CardCase {
    const char* name;
    EpisodeStageType stage;
    bool nightmare;
};

class IntroCardTest : public ViewGameControllerTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(IntroCardTest, CardShowsTheTitleAndTheStageNameWithItsGoalsOrTheNightmareBadge) {
    ASSERT_TRUE(BeginRun(GetParam().stage));
    EpisodeIntroControl* intro = Intro();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->m_TitleImage->sprite(), Sprite(Boss().BossUIAssetLibraryLookup(), "Title"));
    EXPECT_EQ(intro->m_NightmareImage->object().activeSelf(), GetParam().nightmare);
    EXPECT_EQ(intro->m_DifficultyText->object().activeSelf(), !GetParam().nightmare);
    std::vector<EpisodeGoal> goals;
    platform::Transform& root = *intro->m_GoalsRoot;
    for (int i = 0; i < root.childCount(); ++i)
        goals.push_back(root.child(i)->object().get<GoalControl>()->Type());
    if (GetParam().nightmare) {
        EXPECT_TRUE(goals.empty());
    } else {
        EXPECT_EQ(intro->m_DifficultyText->text(), app().UserData()->GetEpisodeStageTitle(GetParam().stage));
        EXPECT_EQ(goals, (std::vector<EpisodeGoal>{EpisodeGoal::WIN, EpisodeGoal::VUZEZ_EDIR,
                                                   EpisodeGoal::NO_DAMAGE}));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, IntroCardTest,
                         ::testing::Values(CardCase{"NumberedStage", EpisodeStageType::STAGE_1, false},
                                           CardCase{"NightmareStage", EpisodeStageType::NIGHTMARE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewGameControllerTest, PauseAndResumeKeepTheWorldStillThroughTheCountdownAndBindButtonsOnce) {
    ASSERT_TRUE(BeginAndShowHud());
    CountFireEvents();
    ASSERT_TRUE(ui().click(Path("Header/PauseBtn")));
    EXPECT_TRUE(world().IsPaused());
    velmo::ContentGroup* modals = app().GetContentGroup(ModalPauseController::CONTENT_GROUP_ID);
    ASSERT_TRUE(stepUntil(
        [&] {
            return modals->ActiveController() &&
                   modals->ActiveController()->State() == velmo::ContentState::PlayedIn;
        },
        120, "pause modal in"));
    auto modal = std::dynamic_pointer_cast<ModalPauseController>(modals->ActiveController());
    ASSERT_NE(modal, nullptr);
    const std::string resume = modal->GetContent<ModalPauseContent>()->ResumeButton->object().path();
    modal = nullptr;
    step(Frames(1.0));
    EXPECT_TRUE(world().IsPaused());

    ASSERT_TRUE(ui().click(resume));
    EXPECT_TRUE(View()->IsCountingDown());
    step(Frames(3.0));
    EXPECT_TRUE(world().IsPaused()) << "still during the countdown";
    EXPECT_FLOAT_EQ(HeaderY(), 0.0f) << "the HUD does not slide";
    ASSERT_TRUE(StepToCountdownEnd(30));
    EXPECT_FALSE(world().IsPaused());

    ASSERT_TRUE(ui().click(Path("Footer/WeaponBtn")));
    EXPECT_EQ(FireEvents(), 1) << "the weapon button is bound once";
}

TEST_F(ViewGameControllerTest, EachVuzezEdirChangeShowsItsOwnTotalHalfASecondOfRunTimeLater) {
    ASSERT_TRUE(BeginAndShowHud());
    platform::ui::Text& label = *Content().VuzezEdirLbl;
    EXPECT_EQ(label.text(), "0");
    Session().SetVuzezEdirFromPickups(1200);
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
    step(Frames(1.0));
    EXPECT_EQ(label.text(), second);
    InputManager::Instance()->DispatchGameResumed();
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

TEST_P(DistanceLabelTest, DistanceIsTruncatedAndGroupedBeforeTheSuffix) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().SetMetersTravelled(GetParam().meters);
    EXPECT_EQ(Content().ProgressLbl->text(), std::string(GetParam().shown) + "<size=75%>M</size>");
}

INSTANTIATE_TEST_SUITE_P(Distances, DistanceLabelTest,
                         ::testing::Values(DistanceCase{"Truncated", 987.9, "987"},
                                           DistanceCase{"Grouped", 12345.6, "12,345"}),
                         [](const auto& info) { return std::string(info.param.name); });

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

TEST_F(ViewGameControllerTest, CountersStartAtZeroAndTheExperienceLabelFollowsTheSession) {
    ASSERT_TRUE(BeginRun());
    EXPECT_EQ(Content().VuzezEdirLbl->text(), "0");
    EXPECT_EQ(Content().ProgressLbl->text(), "0<size=75%>M</size>");
    Session().SetExperiencePointsCollected(1500);
    EXPECT_EQ(Content().ExperienceLbl->text(), "<color=#999999><size=90%>XP </size></color>1,500");
}

TEST_F(ViewGameControllerTest, DamageMovesTheBarAndNumbersAndWincesForOneSecondAfterTheLastHit) {
    ASSERT_TRUE(BeginAndShowHud());
    CharacterSession& character = Character();
    const auto normal = Content().CharacterPortraitImg->sprite();
    const int32_t total = character.TotalHitPoints();
    ASSERT_GT(total, 4);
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
    step(Frames(1.5));
    EXPECT_EQ(Content().CharacterPortraitImg->sprite(), wincing);
    EXPECT_FALSE(HitTest()) << "death hides the HUD";
}

TEST_F(ViewGameControllerTest, EveryBossHitPointChangeMovesItsBarAndWinces) {
    ASSERT_TRUE(BeginAndShowHud());
    BossSession& boss = Boss();
    const auto normal = Content().BossPortraitImg->sprite();
    const float fullWidth = Content().BossHealthFill->sizeDelta().x;
    const float x = Content().BossHealthFill->localPosition().x;
    boss.SetCurrentHitPoints(boss.TotalHitPoints() / 4);
    EXPECT_EQ(Content().BossHealthCurrent->text(), std::to_string(boss.TotalHitPoints() / 4));
    EXPECT_FLOAT_EQ(Content().BossHealthFill->sizeDelta().x, fullWidth * boss.HitPointPercentage());
    EXPECT_FLOAT_EQ(Content().BossHealthFill->localPosition().x, x) << "the boss bar keeps its left end";
    EXPECT_EQ(Content().BossPortraitImg->sprite(),
              Sprite(boss.BossUIAssetLibraryLookup(), boss.BossPortraitIconNameHurt()));
    step(Frames(1.1));
    EXPECT_EQ(Content().BossPortraitImg->sprite(), normal);
}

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
    EXPECT_TRUE(Content().AbilityControls[1]->IsOtherAbilityActive());
    EXPECT_TRUE(Content().CharacterHealthParticleSystem->ParticleSystem()->isPlaying());
    const auto normal = Content().CharacterPortraitImg->sprite();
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
    EXPECT_EQ(Content().VuzezEdirMultiplierLbl->text(), "x4");
    Session().EndActiveAbility();
    EXPECT_EQ(Content().VuzezEdirMultiplierLbl->text(), "x2");
}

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
    const std::string text = label.text();
    Session().EndActiveAbility();
    EXPECT_FALSE(Content().VuzezEdirParticleSystem->ParticleSystem()->isPlaying());
    step(Frames(1.1));
    EXPECT_FLOAT_EQ(label.alpha(), 0.0f);
    EXPECT_EQ(label.text(), text) << "the text is the template's";
}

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
    auto weapon = std::make_shared<WeaponDefinition>(*app().AppData()->GameDefinition->WeaponDefinitions[0]);
    if (*GetParam().iconLookup) weapon->IconLookup = GetParam().iconLookup;
    weapon->IconName = GetParam().iconName;
    Character().SetEquippedWeaponSession(std::make_shared<WeaponSession>(weapon));
    EXPECT_EQ(Content().WeaponIconImg->sprite(), nullptr);
    EXPECT_TRUE(logs().contains(GetParam().logged));
    step(Frames(0.5));
    EXPECT_FALSE(world().IsPaused()) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, MissingSpriteTest,
    ::testing::Values(MissingSpriteCase{"NameNotInTheLookup", "", "IconWeaponMissing",
                                        "Sprite with name IconWeaponMissing doesn't exist in the lookup!"},
                      MissingSpriteCase{"LookupNotInMemory", "LibraryMissingUIAssets_VUSpriteLookup.template",
                                        "IconWeaponMissing",
                                        "LibraryMissingUIAssets_VUSpriteLookup.template"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewGameControllerTest, ReviveWaitsForATapNotASwipeThenResumesBehindTheCountdown) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().HandleGameOver();
    EXPECT_FALSE(HitTest());
    EXPECT_FALSE(Interactable());
    InputManager::Instance()->DispatchGamePaused();
    step(Frames(1.5));

    Session().HandleRevive();
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Content().SecondChanceResumePrompt->activeSelf());
    // Touches on the run's surface: swipes do not resume, a tap does.
    const platform::Vec2 centre{540.0f, 960.0f};
    platform::input::InputControl::swipe(centre, centre + platform::Vec2(300.0f, 0.0f), 4);
    step(Frames(0.5));
    platform::input::InputControl::swipe(centre, centre + platform::Vec2(0.0f, 300.0f), 4);
    step(Frames(0.5));
    EXPECT_TRUE(Content().SecondChanceResumePrompt->activeSelf()) << "a swipe does not resume";
    EXPECT_FALSE(View()->IsCountingDown());

    platform::input::InputControl::tap(centre);
    ASSERT_TRUE(stepUntil([this] { return !Content().SecondChanceResumePrompt->activeSelf(); }, 10, "tap"));
    EXPECT_TRUE(View()->IsCountingDown());
    EXPECT_TRUE(HitTest()) << "shown again";
    EXPECT_TRUE(Session().IsStatsTimerRunning());
    EXPECT_TRUE(world().IsPaused());
    ASSERT_TRUE(StepToCountdownEnd());
    EXPECT_FALSE(world().IsPaused());
    InputManager::Instance()->DispatchCharacterFireWeapon();
    EXPECT_FALSE(View()->IsCountingDown()) << "the tap listener is gone";
}

TEST_F(ViewGameControllerTest, NightmareResetShowsTheHudAfterTheCountdownAndThenResumes) {
    ASSERT_TRUE(BeginAndShowHud());
    Session().HandleGameOver();
    InputManager::Instance()->DispatchGamePaused();
    Session().HandleNightmareBossReset();
    EXPECT_TRUE(View()->IsCountingDown());
    step(Frames(3.0));
    EXPECT_FALSE(HitTest());
    EXPECT_TRUE(world().IsPaused());
    ASSERT_TRUE(StepToCountdownEnd(30));
    EXPECT_TRUE(HitTest());
    EXPECT_TRUE(Session().IsStatsTimerRunning());
    EXPECT_FALSE(world().IsPaused());
}

}  // namespace
}  // namespace kvo::zeph::test
