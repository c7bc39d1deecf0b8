// The progress, statistics and unlock cards of a won run, shown through the prompt's NEXT button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/ui/canvas_group.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "tests/game/ui/run/prompt_game_over_test.hpp"
#include "ui/menu/ui_model.hpp"
#include "ui/run/boss_details_control.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/run/game_over_kills_card.hpp"
#include "ui/run/game_over_progress_card.hpp"
#include "ui/run/game_over_stats_card.hpp"
#include "ui/run/game_over_ui_model.hpp"
#include "ui/run/game_over_unlock_card.hpp"
#include "ui/widgets/stat_control.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph::test {
namespace {

// Shared steps for the card tests: turn a place on a level's bar into total XP, win a run with a
// given gain, and press through the queue to a named card. Pointers returned by ShowCard belong to
// the prompt.
class GameOverCardsTest : public PromptGameOverTest {
protected:
    const XPDefinition& XP() { return *app().AppData()->GameDefinition->XPDefinition; }
    // XP at the fraction of the level's bar.
    int32_t XPAt(int32_t level, float fraction) {
        // The highest level has no next one and so no bar to fill. There the fraction is ignored
        // and the result is the level's own total.
        const int32_t need = level < XP().CharacterMaxLevel ? XP().GetXPForLevel(level + 1) : 0;
        return XP().GetTotalXPForLevel(level) + int32_t(std::lround(fraction * float(need)));
    }
    // Presses NEXT until the newest card is the named one; null when the queue ends first.
    AbstractGameOverCard* ShowCard(const std::string& name) {
        // The newest card is looked at before the button is pressed, so a card already on show is
        // returned without a click. It also means that a second card of the same name is not
        // reached by calling again: the caller has to press NEXT first. The limit of twelve rounds
        // ends the search when the name never comes up.
        for (int i = 0; i < 12; ++i) {
            const auto& cards = Prompt()->CardList();
            if (!cards.empty() && cards.back() && cards.back()->sceneObject().name() == name)
                return cards.back().get();
            if (!stepUntil([&] { return Shown("NextCardButton"); }, 120, "NEXT")) return nullptr;
            step(Frames(0.4));
            EXPECT_TRUE(ui().click(Button("NextCardButton")));
        }
        return nullptr;
    }
    std::string CardPath(AbstractGameOverCard& card, const std::string& relative) {
        return card.sceneObject().path() + "/" + relative;
    }
    // Wins the stage with that much XP gained in the run; the cards begin.
    void Win(EpisodeStageType stage, int32_t xpGained) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(BeginAndShowHud(stage));
        EndRun(true);
        // The gain is set after the run has ended and before EndingPlayed starts the cards, so
        // that they find it in the session.
        Session().SetExperiencePointsCollected(xpGained);
        EndingPlayed(true, nullptr);
        step(2);
    }
};

// A run's XP gain, from a place on one level's bar to a place on another's.
struct XPGain {
    // The name also becomes part of the test's name, so it may hold only letters, digits and
    // underscores.
    std::string Name;
    int32_t FromLevel;
    float FromFraction;
    int32_t ToLevel;  // 0: the maximum level
    float ToFraction;
    // Expected: the level texts in the order shown, the fill at the end, the roll's seconds.
    std::vector<std::string> Levels;
    // The end fill is given apart from ToFraction because the two differ at the highest level,
    // where the bar ends full.
    float EndFill;
    float RollSeconds;
};

void PrintTo(const XPGain& gain, std::ostream* os) {
    *os << gain.Name;
}

class ProgressCardTest : public GameOverCardsTest, public testing::WithParamInterface<XPGain> {};

TEST_P(ProgressCardTest, RollsTheBarTwoSecondsALevelAndJumpsThroughEveryLevelGained) {
    const XPGain& gain = GetParam();
    const int32_t max = XP().CharacterMaxLevel;
    // The maximum comes from the game's definitions at run time, so the table cannot name it as a
    // constant and writes 0 instead.
    const int32_t to = gain.ToLevel ? gain.ToLevel : max;
    const int32_t before = XPAt(gain.FromLevel, gain.FromFraction);
    User().SetCharacterXP(CharacterType::NUBBO, before);
    // Confirms that the XP worked out by XPAt really falls in the intended level; otherwise every
    // expectation below would be about another bar.
    ASSERT_EQ(User().GetCharacterLevel(CharacterType::NUBBO), gain.FromLevel);
    Win(EpisodeStageType::STAGE_2, XPAt(to, gain.ToFraction) - before);
    auto* card = dynamic_cast<GameOverProgressCard*>(ShowCard("GameOverProgressCard"));
    ASSERT_NE(card, nullptr);
    // Before the roll the card shows the state from before the run: the old level, its full XP
    // need and the old fill.
    EXPECT_EQ(ui().text(CardPath(*card, "LevelRoot/LevelText")), std::to_string(gain.FromLevel));
    EXPECT_EQ(ui().text(CardPath(*card, "XPBarRoot/NextLevelXPText")),
              "/" + std::to_string(XP().GetXPForLevel(gain.FromLevel + 1)));
    EXPECT_NEAR(card->FillFraction(), gain.FromFraction, 0.01f);

    ASSERT_TRUE(stepUntil([&] { return card->IsPopulating(); }, 60, "reveal"));
    // A text is added only when it differs from the last one, so each level appears once however
    // many frames it stays. A level the card skipped would be absent from the list.
    std::vector<std::string> levels = {std::to_string(gain.FromLevel)};
    int frames = 0;
    // Stops after 20 s, so a roll that never ends fails the checks below instead of hanging.
    while (card->IsPopulating() && frames < Frames(20.0)) {
        step();
        ++frames;
        const std::string level = ui().text(CardPath(*card, "LevelRoot/LevelText"));
        if (level != levels.back()) levels.push_back(level);
    }
    EXPECT_EQ(levels, gain.Levels);
    EXPECT_NEAR(card->FillFraction(), gain.EndFill, 0.01f);
    // Five fade-ins come before the roll.
    EXPECT_NEAR(float(frames) / 60.0f - 5.0f * AbstractGameOverCard::FADE_TIME, gain.RollSeconds, 0.07f);
}

// A full bar takes two seconds. Half a bar gives 1 s; levels 1 to 4.5 are three and a half bars,
// so 7 s; half of level 19's bar gives 1 s, to which reaching the maximum adds 0.3 s. The last
// row's texts expect the maximum level to be 20.
INSTANTIATE_TEST_SUITE_P(
    Gains, ProgressCardTest,
    testing::Values(XPGain{"WithinALevel", 1, 0.25f, 1, 0.75f, {"1"}, 0.75f, 1.0f},
                    XPGain{"ThreeLevels", 1, 0.0f, 4, 0.5f, {"1", "2", "3", "4"}, 0.5f, 7.0f},
                    XPGain{"ToTheMaximum", 19, 0.5f, 0, 0.0f, {"19", "20"}, 1.0f, 1.0f + 0.3f}),
    [](const testing::TestParamInfo<XPGain>& info) { return info.param.Name; });

TEST_F(GameOverCardsTest, NextDuringTheRollShowsTheNewLevelAtOnce) {
    Win(EpisodeStageType::STAGE_2, XPAt(4, 0.5f));
    auto* card = dynamic_cast<GameOverProgressCard*>(ShowCard("GameOverProgressCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(stepUntil([&] { return card->IsPopulating(); }, 60, "reveal"));
    // Going from level 1 to 4.5 rolls for 7 s, so after 2.5 s, fade-ins included, the card is
    // still in the middle of it.
    step(Frames(2.5));
    ASSERT_TRUE(ui().click(Button("NextCardButton")));
    // This press ends the roll and leaves the same card in place with its final values; it does
    // not move on to the next card.
    EXPECT_FALSE(card->IsPopulating());
    EXPECT_EQ(ui().text(CardPath(*card, "LevelRoot/LevelText")), "4");
    EXPECT_EQ(ui().text(CardPath(*card, "XPBarRoot/NextLevelXPText")),
              "/" + std::to_string(XP().GetXPForLevel(5)));
    EXPECT_NEAR(card->FillFraction(), 0.5f, 0.01f);
    int32_t level = 0;
    std::string name;
    // Fills in level and name. The expected texts are taken from the definitions, so they follow
    // when the unlocks change.
    CharacterDefinitionExtensions::GetNextUnlockDetails(
        *app().AppData()->GameDefinition->GetCharacterDefinitionByType(CharacterType::NUBBO), 1, level, name);
    EXPECT_EQ(ui().text(CardPath(*card, "NextUnlockLevelText")),
              "Coming soon at Lvl " + std::to_string(level) + ":");
    EXPECT_EQ(ui().text(CardPath(*card, "NextUnlockNameText")), name);
}

TEST_F(GameOverCardsTest, TheStatsCardListsTheRunsRowsInOrderAndFadesThemInOneAfterAnother) {
    ASSERT_TRUE(BeginAndShowHud(EpisodeStageType::STAGE_2));
    EndRun(true);
    Session().DamageReceived = 30;
    // Nothing was blocked, and the expected titles below have no row for it. The values set here
    // are all different, so a number in the wrong row is noticed.
    Session().DamageBlocked = 0;
    Session().DamageHealed = 5;
    Session().JumpCount = 7;
    // Pickups and kills are counted apart but share one row, which has to show 1200 + 34 = 1234.
    Session().SetVuzezEdirFromPickups(1200);
    Session().SetVuzezEdirFromKills(34);
    // One throw of each of two sizes: the row adds them up to 2.
    Session().TrackWeaponThrow(WeaponSize::SMALL);
    Session().TrackWeaponThrow(WeaponSize::LARGE);
    EndingPlayed(true, nullptr);
    auto* card = dynamic_cast<GameOverStatsCard*>(ShowCard("GameOverStatsCard"));
    ASSERT_NE(card, nullptr);
    platform::Object& list = *find(CardPath(*card, "StatsListRoot"));
    std::vector<std::string> names;
    std::vector<platform::ui::CanvasGroup*> groups;
    std::vector<std::string> values;
    // The rows share one name: read through their components.
    for (int i = 0; i < list.transform().childCount(); ++i) {
        platform::Object& row = list.transform().child(i)->object();
        auto* stat = row.get<StatControl>();
        // A row without a StatControl gives an empty title, which fails the comparison of names
        // instead of crashing the loop.
        names.push_back(stat ? stat->m_TitleText->text() : "");
        values.push_back(stat ? stat->m_ValueText->text() : "");
        groups.push_back(row.get<platform::ui::CanvasGroup>());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Damage Dealt", "Damage Received", "Damage Healed", "Weapons Thrown",
                                        "Vuzez Edir Collected", "Distance Travelled", "Number of Jumps",
                                        "Longest Time Without Jumping", "Seconds Spent in LEFT Lane",
                                        "Seconds Spent in MIDDLE Lane", "Seconds Spent in RIGHT Lane",
                                        "Longest Time Without Changing Lanes"}));
    // A list that came out too short gives an empty string here, so the check fails without
    // reading past the end. Only rows whose numbers were set above are compared.
    const auto value = [&](size_t row) { return row < values.size() ? values[row] : ""; };
    EXPECT_EQ(value(1), "30");
    EXPECT_EQ(value(2), "5");
    EXPECT_EQ(value(3), "2");
    EXPECT_EQ(value(4), QuantityUtil::FormatQuantityLongForm(1234));
    EXPECT_EQ(value(6), "7");

    ASSERT_TRUE(stepUntil([&] { return groups[0]->alpha() > 0.0f; }, 120, "first row"));
    EXPECT_EQ(groups[1]->alpha(), 0.0f);
    int frames = 0;
    // Counts the frames from the first row's appearance to the second's. They should fill the time
    // of one whole fade, 1 / FADE_IN_RATE seconds, as a row starts only when the one before it has
    // finished. One frame either way is allowed.
    while (groups[1]->alpha() == 0.0f && frames < 60) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, Frames(1.0 / GameOverStatsCard::FADE_IN_RATE), 1);
}

struct LaneShare {
    int32_t Seconds;
    int32_t Total;
    int32_t Share;
};

class LaneShareTest : public testing::TestWithParam<LaneShare> {};

// The two directions of rounding keep shares that belong together at 100: 1 of 3 gives 33.3 and
// becomes 34, while 2 of 3 gives 66.7 and becomes 66.
TEST_P(LaneShareTest, RoundsDownAboveHalfAndUpOtherwise) {
    EXPECT_EQ(GameOverStatsCard::GetLaneShare(GetParam().Seconds, GetParam().Total), GetParam().Share);
}

// Exact shares such as 70, 30 and 50 stay as they are. A total of zero gives 0, so a run without
// any lane time does not divide by zero.
INSTANTIATE_TEST_SUITE_P(Shares, LaneShareTest,
                         testing::Values(LaneShare{10, 30, 34}, LaneShare{70, 100, 70},
                                         LaneShare{30, 100, 30}, LaneShare{0, 100, 0}, LaneShare{2, 3, 66},
                                         LaneShare{1, 2, 50}, LaneShare{0, 0, 0}));

TEST_F(GameOverCardsTest, EachUnlockedSkinGetsACardWithARigOfItsOwnAndAModelThatCannotLoadIsSaidToBeMissing) {
    // The episode's skin on its stage, and the bonus skin of level 3.
    Win(EpisodeStageType::STAGE_5, XPAt(3, 0.1f));
    const std::vector<std::string>& skins = Prompt()->GameOverData()->UnlockedCharacterSkins;
    ASSERT_EQ(skins.size(), 2u);
    // The rig counter is static and goes on counting across tests, so later checks are made
    // relative to its value here.
    const int rigsBefore = GameOverUIModel::UIModelIndex();
    const GameDefinition& definitions = *app().AppData()->GameDefinition;
    // The first skin's library cannot be brought onto the device.
    CharacterSkinDefinition& missing = *definitions.GetCharacterSkinDefinitionByID(skins[0]);
    const std::string library = missing.AssetLibrary;
    missing.AssetLibrary = "LibraryNowhere";
    std::vector<platform::Vec3> positions;
    for (size_t i = 0; i < skins.size(); ++i) {
        SCOPED_TRACE(skins[i]);
        // The second unlock card has the same name as the first. Without this press ShowCard would
        // find the first one still newest and return it again.
        if (i > 0) {
            ASSERT_TRUE(stepUntil([&] { return Shown("NextCardButton"); }, 120, "NEXT"));
            step(Frames(0.4));
            ASSERT_TRUE(ui().click(Button("NextCardButton")));
        }
        auto* card = dynamic_cast<GameOverUnlockCard*>(ShowCard("GameOverUnlockCard"));
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->UIModel(), nullptr);
        // The position is copied now, while the card and its rig are known to exist; the
        // comparison comes after the loop.
        positions.push_back(card->UIModel()->sceneObject().transform().localPosition());
        // The cards share one name: read through the card's own parts.
        EXPECT_EQ(card->m_TitleText->text(), "NOW AVAILABLE\nFOR USE:");
        EXPECT_EQ(
            card->m_UnlockNameText->text(),
            app().m_LocaleManager->GetCopy(definitions.GetCharacterSkinDefinitionByID(skins[i])->NameKey) +
                " Costume");
        EXPECT_EQ(card->m_DetailsText->text(),
                  "This costume can now be selected when customizing your character!");
        ASSERT_NE(card->RenderTexture(), nullptr);
        EXPECT_EQ(card->RenderTexture()->depth(), 24);
        EXPECT_EQ(card->m_UIModelTarget->texture(), card->RenderTexture());
        // Gives the reveal and the model's load time to finish before either outcome is judged.
        step(Frames(2.5));
        platform::ui::Text& unavailable = *card->m_PreviewUnavailable;
        // Only the first card, whose library is unknown, shows the message. Its alpha is checked
        // on both cards, since the reveal fades it in whether or not it is active.
        EXPECT_EQ(unavailable.object().activeSelf(), i == 0);
        EXPECT_EQ(unavailable.alpha(), 1.0f) << "faded in at the end of the reveal";
        if (i == 0) {
            EXPECT_EQ(unavailable.text(), "MISSING DATA\n\nNETWORK CONNECTION REQUIRED");
        } else {
            EXPECT_TRUE(card->UIModel()->Model() && card->UIModel()->Model()->IsLoaded());
        }
    }
    missing.AssetLibrary = library;
    // The card whose model could not load has used up an index too.
    EXPECT_EQ(GameOverUIModel::UIModelIndex(), rigsBefore + 2);
    // Rig number n stands at START_POS plus n times MODEL_SPACING along x. With 4 rigs made
    // before, these two take places 4 and 5, so neither stands in the other's spot.
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], GameOverUIModel::START_POS + platform::Vec3(GameOverUIModel::MODEL_SPACING *
                                                                                float(rigsBefore + int(i)),
                                                                            0.0f, 0.0f));
}

TEST_F(GameOverCardsTest, AWeaponSkinCardNamesTheWeaponAndItsRigMountsTheCameraForWeapons) {
    const GameDefinition& definitions = *app().AppData()->GameDefinition;
    std::shared_ptr<WeaponDefinition> weapon;
    // Without a break the last matching weapon is taken. It needs a name to compare and a display
    // template to load, so weapons lacking either are passed over.
    for (const auto& candidate : definitions.WeaponDefinitions)
        if (candidate && !candidate->NameKey.empty() && !candidate->DisplayTemplateID.empty())
            weapon = candidate;
    ASSERT_NE(weapon, nullptr);
    // Made directly and not through the prompt's queue, so nothing else will dispose it: the test
    // does so itself below.
    auto* card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<GameOverUnlockCard>(
        GameOverUnlockCard::TEMPLATE_ID);
    ASSERT_NE(card, nullptr);
    // A card for a weapon skin needs no run data; the weapon's ID is enough.
    card->Init(nullptr);
    card->ShowWeaponSkin(weapon->ID);
    GameOverUIModel& rig = *card->UIModel();
    EXPECT_EQ(card->m_UnlockNameText->text(), app().m_LocaleManager->GetCopy(weapon->NameKey));
    EXPECT_EQ(card->m_DetailsText->text(),
              "This weapon can now be selected when customizing your character!");
    EXPECT_EQ(rig.m_Camera->transform().parent(), rig.m_WeaponRoot.get());
    ASSERT_NE(rig.Model(), nullptr);
    EXPECT_EQ(rig.Model()->Type(), UIModel::ModelType::WEAPON);
    EXPECT_EQ(rig.Model()->Root->parent(), &rig.transform());
    // A Ref turns null when its object is destroyed, while the plain reference rig must not be
    // used after Dispose. The step gives the destruction a frame to happen.
    platform::Ref<GameOverUIModel> live = &rig;
    card->Dispose();
    step(1);
    EXPECT_EQ(live.get(), nullptr) << "the rig goes with its card";
}

TEST_F(GameOverCardsTest, TheKillsCardRollsEachRowAtItsRateThenThePickups) {
    // The win supplies the session and the prompt's game over data. Kills and pickups are added to
    // the session afterwards, before the separate card made below reads them in Init.
    Win(EpisodeStageType::STAGE_2, 10);
    const std::set<MinionType> useable = registry().Boss->UseableMinionsForGameSession();
    ASSERT_FALSE(useable.empty());
    // The set is ordered, and its first type is the one expected in the first row further down.
    const MinionType killed = *useable.begin();
    const GameDefinition& definitions = *app().AppData()->GameDefinition;
    const MinionDefinition& minion =
        *definitions.GetMinionDefinitionByID(MinionConstants::ConvertMinionEnumToConstant(killed));
    for (int i = 0; i < 10; ++i) Session().AwardMinionKill(minion);
    Session().SetBossKillCounter(2);
    Session().SetVuzezEdirFromPickups(300);

    auto* card = velmo::AssetManager::Instance()->CreateUnmanagedComponent<GameOverKillsCard>(
        GameOverKillsCard::TEMPLATE_ID);
    ASSERT_NE(card, nullptr);
    card->Init(Prompt()->GameOverData());
    const auto& rows = card->DetailControls();
    // Each usable minion has a row even when none was killed, and the boss row comes last, under a
    // parent of its own.
    ASSERT_EQ(rows.size(), useable.size() + 1);
    EXPECT_NE(dynamic_cast<BossDetailsControl*>(rows.back().get()), nullptr);
    EXPECT_EQ(&rows.back()->transform().parent()->object(), card->m_DetailsBottomRow.get());
    int64_t xp = 0;
    int64_t soup = 0;
    // The expected time is built from one fade for each row, one pause and one roll-up. The loop
    // then adds each row's kills divided by its rate: the boss row's 2 kills at 5 a second take
    // 0.4 s, and a row without kills adds nothing.
    float seconds = float(rows.size()) * AbstractGameOverCard::FADE_TIME + AbstractGameOverCard::PAUSE_TIME +
                    AbstractGameOverCard::ROLLUP_TIME;
    for (const auto& row : rows) {
        xp += int64_t(row->XPPerKill) * row->KillCount;
        soup += int64_t(row->VuzezEdirPerKill) * row->KillCount;
        seconds += float(row->KillCount) / row->KillRollRate();
    }
    EXPECT_EQ(rows.front()->KillCount, 10);
    EXPECT_EQ(rows.back()->KillCount, 2);
    EXPECT_EQ(rows.back()->KillRollRate(), 5.0f);
    EXPECT_FALSE(rows.back()->m_KillCountText->object().activeSelf()) << "a killed boss outside nightmares";

    bool done = false;
    card->Play([&] { done = true; });
    const int fade = Frames(AbstractGameOverCard::FADE_TIME);
    // One fade time passes before the counting starts, so frames covers only what comes after it,
    // and that is what seconds is compared with.
    step(fade);
    int frames = 0;
    // The limit of 20 s keeps a card that never calls back from hanging the test; the time check
    // then fails.
    while (!done && frames < Frames(20.0)) {
        step();
        ++frames;
    }
    EXPECT_NEAR(float(frames) / 60.0f, seconds, 0.1f);
    // XP and kill earnings are each the sum of value per kill times kills over all rows. The 300
    // from pickups has a text of its own and joins the kills only in the last total.
    EXPECT_EQ(card->m_TotalXPText->text(), QuantityUtil::FormatQuantityLongForm(xp));
    EXPECT_EQ(card->m_EnemyVuzezEdirText->text(), QuantityUtil::FormatQuantityLongForm(soup));
    EXPECT_EQ(card->m_CollectedVuzezEdirText->text(), QuantityUtil::FormatQuantityLongForm(300));
    EXPECT_EQ(card->m_TotalVuzezEdirText->text(), QuantityUtil::FormatQuantityLongForm(soup + 300));
    // The count carries rich-text markup that draws the x at 70 percent of the number's size, so
    // the raw string is compared.
    EXPECT_EQ(rows.front()->m_KillCountText->text(), "<size=70%>x</size>10");
    EXPECT_EQ(card->m_BonusText->alpha(), 0.0f);
    card->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
