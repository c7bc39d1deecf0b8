/*
 * Checks the play statistics, a tree of character, episode and stage records with currency totals
 * and global counters beside it. One group compares the tree with exact JSON text, where key order
 * counts as much as the values. Another fills a few stages and queries them with optional filters,
 * and further tests cover running totals, best values and the effect of a rerun. Queries must
 * leave the tree as it is, while updates create what they need and ask for a save. Most tests work
 * on a bare UserStats; the last one needs the application for its save manager.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/zeph_application.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/codec/json/json.hpp"
#include "player/data/user_stats.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;

// The expected JSON is built by walking these lists, so their order has to match the order in
// which a fresh tree is filled.
const std::vector<std::string> kCharacterIDs = {"character_nubbo", "character_grumo", "character_veska"};
const std::vector<std::string> kEpisodeIDs = {"episode_1", "episode_2", "episode_3", "episode_4"};
// Stage value order.
const std::vector<std::string> kStageIDs = {
    "stage_1",          "stage_2",          "stage_3",          "stage_4",
    "stage_5",          "stage_nightmare",  "stage_6",          "stage_7",
    "stage_8",          "stage_9",          "stage_10",         "stage_nightmare1",
    "stage_nightmare2", "stage_nightmare3", "stage_nightmare4", "stage_nightmare5"};

// Also edited by position in a later test: the character at index 5 is the value of "W". Changing
// the start of this text breaks that edit.
constexpr const char* kEmptyStage =
    R"({"W":0,"L":0,"M":0,"DD":0,"DR":0,"DB":0,"DH":0,"A":{},"K":{},"T":{},"S":{}})";

// Builds the JSON of an untouched tree by nesting three loops, 3 characters x 4 episodes x 16
// stages = 192 copies of kEmptyStage. The counters of an episode and of a character are written
// after their nested "S" object.
std::string FreshTreeJson() {
    std::string text = R"({"CharacterStats":{)";
    for (size_t c = 0; c < kCharacterIDs.size(); ++c) {
        // The parentheses make the right side a std::string before the separator is joined to it;
        // without them two character pointers would be added, which does not compile.
        text += (c ? "," : "") + ("\"" + kCharacterIDs[c] + "\":{\"S\":{");
        for (size_t e = 0; e < kEpisodeIDs.size(); ++e) {
            text += (e ? "," : "") + ("\"" + kEpisodeIDs[e] + "\":{\"S\":{");
            for (size_t s = 0; s < kStageIDs.size(); ++s) {
                text += (s ? "," : "") + ("\"" + kStageIDs[s] + "\":" + kEmptyStage);
            }
            text += R"(},"P":0,"K":0,"B":0})";
        }
        text += R"(},"J":0,"WC":0,"WJ":0})";
    }
    text +=
        R"(},"VuzezEdirSpent":{},"VuzezEdirEarned":{},"InkSpent":{},"InkEarned":{},)"
        R"("AmountSpentOnAbilitiesBuffer":0,"ConsecutiveLosses":0,"BestGlobalNightmareScore":0,"GlobalWins":0})";
    return text;
}

// A failed decode is recorded and a fresh UserStats returned, so the calling test runs on. An
// ASSERT cannot be used here because the function returns a value.
UserStats Decode(const std::string& text) {
    auto result = json::decode<UserStats>(text);
    EXPECT_TRUE(result.ok()) << result.error().message;
    return result.ok() ? std::move(result).value() : UserStats();
}

TEST(UserStatsJson, FreshTreeIsPrepopulatedInValueOrder) {
    UserStats stats;
    // Comparing the whole text also pins the order of the entries, which the size checks below
    // cannot see.
    EXPECT_EQ(json::encode(stats), FreshTreeJson());

    ASSERT_EQ(stats.CharacterStats().size(), 3u);
    for (const auto& [characterID, character] : stats.CharacterStats()) {
        ASSERT_EQ(character.m_EpisodeStats.size(), 4u) << characterID;
        for (const auto& [episodeID, episode] : character.m_EpisodeStats) {
            ASSERT_EQ(episode.m_StageStats.size(), 16u) << characterID << " " << episodeID;
        }
    }
}

TEST(UserStatsJson, PrepopulateKeepsExistingEntriesAndTheirPlace) {
    UserStats stats = Decode(
        R"({"CharacterStats":{"character_veska":{"S":{"episode_3":{"S":{"stage_nightmare":{"W":4}},"P":2}}}}})");
    // Adds the missing entries behind those already there. VESKA comes last in a fresh tree but
    // keeps first place here, and NUBBO follows; the same holds for episode_3 and stage_nightmare
    // inside it.
    stats.Prepopulate();
    const auto& characters = stats.CharacterStats().items();
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0].first, "character_veska");
    EXPECT_EQ(characters[1].first, "character_nubbo");
    const auto& episodes = characters[0].second.m_EpisodeStats.items();
    ASSERT_EQ(episodes.size(), 4u);
    EXPECT_EQ(episodes[0].first, "episode_3");
    EXPECT_EQ(episodes[0].second.NightmarePlayCount, 2);
    ASSERT_EQ(episodes[0].second.m_StageStats.size(), 16u);
    EXPECT_EQ(episodes[0].second.m_StageStats.items()[0].first, "stage_nightmare");
    EXPECT_EQ(episodes[0].second.m_StageStats.items()[0].second.Wins, 4);
    // The total is still 4, so the added records bring in no wins and the decoded one is not
    // replaced.
    EXPECT_EQ(stats.GetWins(), 4);
}

TEST(UserStatsJson, FilledTreeRoundTripsExactly) {
    // The keys stand in the order in which the encoder writes them; any other order would decode
    // but fail the exact comparison.
    const std::string text =
        R"({"CharacterStats":{"character_grumo":{"S":{"episode_2":{"S":{"stage_3":)"
        R"({"W":2,"L":1,"M":900,"DD":5,"DR":6,"DB":7,"DH":8,"A":{"BOMB":3,"MAGNET":1},)"
        R"("K":{"minion_flyer":4},"T":{"weapon_size_large":2},"S":{"LEFT":10,"RIGHT":3}}},)"
        R"("P":3,"K":4,"B":3}},"J":70,"WC":12,"WJ":9}},)"
        R"("VuzezEdirSpent":{"ABILITIES":100},"VuzezEdirEarned":{"COLLECTION":250,"IAP":1000},)"
        R"("InkSpent":{"REVIVE":5},"InkEarned":{"ADS":2},"AmountSpentOnAbilitiesBuffer":100,)"
        R"("ConsecutiveLosses":1,"BestGlobalNightmareScore":3,"GlobalWins":2})";
    UserStats stats = Decode(text);
    // A decoded tree holds exactly the entries of its JSON.
    ASSERT_EQ(stats.CharacterStats().size(), 1u);
    EXPECT_EQ(json::encode(stats), text);

    // No key is given, so the map is summed: 3 BOMB + 1 MAGNET = 4.
    EXPECT_EQ(stats.GetAbilitiesUsed(), 4);
    EXPECT_EQ(stats.GetMinionsKilled(CharacterType::GRUMO, {}, {}, MinionType::FLYER), 4);
    EXPECT_EQ(stats.GetSecondsInLane({}, {}, {}, Lane::LEFT), 10);
    // Adds up the four currency maps: Vuzez Edir spent and earned, then Ink spent and earned, 1357
    // in all. The ability buffer of 100 is not counted a second time.
    EXPECT_EQ(stats.GetTotalProgressionHash(), 100 + 250 + 1000 + 5 + 2);
}

TEST(UserStatsJson, MissingUnknownAndNullKeys) {
    // No tree key: the prepopulated tree stays; unknown keys are ignored.
    UserStats top = Decode(R"({"GlobalWins":3,"Surprise":{"x":[1,2]},"ConsecutiveLosses":2})");
    EXPECT_EQ(top.GlobalWins, 3);
    EXPECT_EQ(top.ConsecutiveLosses, 2);
    // The two counters only changed from one digit to another, so equal length shows that the
    // whole prepopulated tree is still there.
    EXPECT_EQ(json::encode(UserStats()).size(), json::encode(top).size());

    // Partial and null entries read as fresh records.
    UserStats partial = Decode(
        R"({"CharacterStats":{"character_nubbo":{"S":{"episode_1":{"S":{"stage_1":{"W":1,"Q":5},"stage_2":null}}}},)"
        R"("character_grumo":null}})");
    // Once the JSON has a character tree, its entries replace the prepopulated ones, so VESKA is
    // absent.
    ASSERT_EQ(partial.CharacterStats().size(), 2u);
    const auto& stages =
        partial.CharacterStats().at("character_nubbo").m_EpisodeStats.at("episode_1").m_StageStats;
    // The expected text is the empty stage with its "W" value set to 1. The unknown key "Q" leaves
    // no trace in the output.
    EXPECT_EQ(json::encode(stages.at("stage_1")), std::string(kEmptyStage).replace(5, 1, "1"));
    EXPECT_EQ(json::encode(stages.at("stage_2")), kEmptyStage);
    // A null character becomes a record without episodes; decoding does not prepopulate it.
    EXPECT_EQ(partial.CharacterStats().at("character_grumo").m_EpisodeStats.size(), 0u);

    // Wrong types fail the decode with the path.
    auto bad = json::decode<UserStats>(R"({"CharacterStats":{"character_nubbo":{"J":"many"}}})");
    // error() is read next, so the test has to stop here if the decode unexpectedly succeeded.
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("character_nubbo"), std::string::npos) << bad.error().message;
}

// ---- grouped queries ----

class UserStatsQueries : public ::testing::Test {
protected:
    // Spreads wins of 2, 3, 5 and 7 over four stages, 17 in all, so that the sums below show which
    // entries a filter let through. Keyed counters go to other stages with values of their own.
    void SetUp() override {
        stats.SetWins(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3, 2);
        stats.SetWins(CharacterType::NUBBO, EpisodeType::PIRATE, EpisodeStageType::STAGE_1, 3);
        stats.SetWins(CharacterType::GRUMO, EpisodeType::CITY, EpisodeStageType::STAGE_3, 5);
        stats.SetWins(CharacterType::VESKA, EpisodeType::LIBRARY, EpisodeStageType::NIGHTMARE_RERUN5, 7);
        stats.AddAbilitiesUsed(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3,
                               AbilityType::BOMB, 2);
        // Adds to the same key again, so BOMB ends at 2 + 3 = 5 and not at 3.
        stats.AddAbilitiesUsed(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3,
                               AbilityType::BOMB, 3);
        stats.SetAbilitiesUsed(CharacterType::GRUMO, EpisodeType::PIRATE, EpisodeStageType::STAGE_2,
                               AbilityType::HEAL, 4);
        stats.AddSecondsInLane(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3,
                               Lane::MIDDLE, 9);
        stats.AddWeaponsThrown(CharacterType::VESKA, EpisodeType::CITY, EpisodeStageType::STAGE_1,
                               WeaponSize::SMALL, 6);
        stats.AddMinionsKilled(CharacterType::VESKA, EpisodeType::CITY, EpisodeStageType::STAGE_1,
                               MinionType::WALKER, 8);
    }
    // The test framework builds a new fixture for each test, so changes to the tree in one test do
    // not reach another.
    UserStats stats;
};

TEST_F(UserStatsQueries, WinsOverEveryFilterCombination) {
    using C = CharacterType;
    using E = EpisodeType;
    using S = EpisodeStageType;
    struct Case {
        std::optional<C> character;
        std::optional<E> episode;
        std::optional<S> stage;
        int64_t wins;
    };
    // An empty filter matches everything on its level, and the given ones must hold together.
    // NUBBO alone gives 2 + 3 = 5, CITY alone 2 + 5 = 7, and GRUMO in PIRATE gives 0 because his
    // wins are in CITY.
    const Case cases[] = {
        {{}, {}, {}, 17},
        {C::NUBBO, E::CITY, S::STAGE_3, 2},
        {C::NUBBO, {}, {}, 5},
        {{}, E::CITY, {}, 7},
        {{}, {}, S::STAGE_3, 7},
        {{}, E::CITY, S::STAGE_3, 7},
        {C::NUBBO, {}, S::STAGE_1, 3},
        {C::VESKA, E::LIBRARY, {}, 7},
        {C::GRUMO, E::PIRATE, {}, 0},
    };
    for (const Case& c : cases) {
        // In the failure text -1 marks a filter that was left out.
        EXPECT_EQ(stats.GetWins(c.character, c.episode, c.stage), c.wins)
            << (c.character ? int(*c.character) : -1) << "/" << (c.episode ? int(*c.episode) : -1) << "/"
            << (c.stage ? int(*c.stage) : -1);
    }
}

TEST_F(UserStatsQueries, KeyedCountsSumTheKeyOrTheWholeMap) {
    // Without a key the sum runs over the whole map of each matching stage, 5 BOMB + 4 HEAL = 9;
    // with a key only that entry counts, and an absent key counts as 0.
    EXPECT_EQ(stats.GetAbilitiesUsed(), 9);
    EXPECT_EQ(stats.GetAbilitiesUsed({}, {}, {}, AbilityType::BOMB), 5);
    EXPECT_EQ(stats.GetAbilitiesUsed(CharacterType::GRUMO), 4);
    EXPECT_EQ(stats.GetAbilitiesUsed({}, {}, {}, AbilityType::MAGNET), 0);
    EXPECT_EQ(stats.GetSecondsInLane({}, {}, {}, Lane::MIDDLE), 9);
    EXPECT_EQ(stats.GetSecondsInLane({}, {}, {}, Lane::LEFT), 0);
    EXPECT_EQ(stats.GetWeaponsThrown({}, EpisodeType::CITY), 6);
    EXPECT_EQ(stats.GetWeaponsThrown({}, {}, {}, WeaponSize::LARGE), 0);
    EXPECT_EQ(stats.GetMinionsKilled({}, {}, {}, MinionType::WALKER), 8);
    // The stored keys need not resemble the enum names: WALKER is written as "minion_goomba".
    // Saved data depends on these strings.
    EXPECT_EQ(
        json::encode(stats.GetStageStats(CharacterType::VESKA, EpisodeType::CITY, EpisodeStageType::STAGE_1)),
        R"({"W":0,"L":0,"M":0,"DD":0,"DR":0,"DB":0,"DH":0,"A":{},"K":{"minion_goomba":8},)"
        R"("T":{"weapon_size_small":6},"S":{}})");
}

TEST_F(UserStatsQueries, GroupsWalkTheLiveTree) {
    EXPECT_EQ(stats.GetCharacterStatsGroup().ToList().size(), 3u);
    // The group sizes are products of the levels: 3 x 4 = 12 episode records, 3 x 4 x 16 = 192
    // stage records, and 4 x 16 = 64 for one character.
    EXPECT_EQ(stats.GetEpisodeStatsGroup().ToList().size(), 12u);
    EXPECT_EQ(stats.GetEpisodeStatsGroup({}, EpisodeType::CITY).ToList().size(), 3u);
    EXPECT_EQ(stats.GetStageStatsGroup().ToList().size(), 192u);
    EXPECT_EQ(stats.GetStageStatsGroup(CharacterType::GRUMO).ToList().size(), 64u);
    // One record per character and episode, so the NIGHTMARE filter does not take in the numbered
    // nightmare stages.
    EXPECT_EQ(stats.GetStageStatsGroup({}, {}, EpisodeStageType::NIGHTMARE).ToList().size(), 12u);

    // Entries are handed out live, not copied.
    auto group = stats.GetStageStatsGroup(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3);
    // Writes through the returned pointers. The next query has to see 40 instead of the 2 wins
    // from the set-up.
    for (UserStageStats* entry : group) entry->Wins = 40;
    EXPECT_EQ(stats.GetWins(CharacterType::NUBBO, EpisodeType::CITY, EpisodeStageType::STAGE_3), 40);
}

TEST(UserStatsAbsentEntries, QueriesCountZeroAndCreateNothing) {
    UserStats stats = Decode(R"({"CharacterStats":{"character_nubbo":{"S":{"episode_1":{"S":{}}}}}})");
    // GRUMO has no entry at all, while the lane query below asks for NUBBO, who exists but holds
    // no stages. Both kinds of gap must read as 0.
    EXPECT_EQ(stats.GetWins(CharacterType::GRUMO, EpisodeType::CITY, EpisodeStageType::STAGE_3), 0);
    EXPECT_EQ(stats.GetBestNightmareScore(CharacterType::VESKA), 0);
    EXPECT_EQ(stats.GetMostSecondsWithoutJumping(CharacterType::GRUMO), 0);
    EXPECT_EQ(stats.GetSecondsInLane(CharacterType::NUBBO, EpisodeType::PIRATE, EpisodeStageType::STAGE_1,
                                     Lane::LEFT),
              0);
    // Still one character, so the queries above did not insert GRUMO or VESKA while looking them
    // up.
    EXPECT_EQ(stats.CharacterStats().size(), 1u);

    // Updates create the missing entry with its parents.
    stats.IncrementWins(CharacterType::GRUMO, EpisodeType::CITY, EpisodeStageType::STAGE_3);
    EXPECT_EQ(stats.GetWins(CharacterType::GRUMO, EpisodeType::CITY, EpisodeStageType::STAGE_3), 1);
    EXPECT_EQ(stats.CharacterStats().size(), 2u);
}

TEST(UserStatsEpisodeAndCharacter, NightmareAndTimeRecords) {
    UserStats stats;
    // Each call counts one play, adds its number to the bosses killed and keeps the highest number
    // as the best score. For NUBBO, 3 and then 1 give 2 plays, 4 bosses and a best of 3.
    stats.TrackGloamdash(CharacterType::NUBBO, EpisodeType::JUNKYARD, 3);
    stats.TrackGloamdash(CharacterType::NUBBO, EpisodeType::JUNKYARD, 1);
    stats.TrackGloamdash(CharacterType::VESKA, EpisodeType::PIRATE, 2);
    EXPECT_EQ(stats.GetNightmarePlayCount(CharacterType::NUBBO, EpisodeType::JUNKYARD), 2);
    EXPECT_EQ(stats.GetNightmareBossesKilled(CharacterType::NUBBO, EpisodeType::JUNKYARD), 4);
    EXPECT_EQ(stats.GetBestNightmareScore(CharacterType::NUBBO, EpisodeType::JUNKYARD), 3);
    EXPECT_EQ(stats.GetNightmarePlayCount(), 3);
    // Best scores combine as a maximum over the matching records, so 3 and 2 give 3 and not 5,
    // while play counts are summed.
    EXPECT_EQ(stats.GetBestNightmareScore(), 3);
    EXPECT_EQ(stats.GetBestNightmareScore({}, EpisodeType::PIRATE), 2);
    EXPECT_EQ(stats.BestGlobalNightmareScore, 3);

    // The two times are separate records: GRUMO keeps 10 from the first call and 8 from the
    // second. Across characters the larger one wins, here 12.
    stats.TrackTimeStats(CharacterType::GRUMO, 10, 4);
    stats.TrackTimeStats(CharacterType::GRUMO, 6, 8);
    stats.TrackTimeStats(CharacterType::NUBBO, 12, 1);
    EXPECT_EQ(stats.GetMostSecondsWithoutChangingLanes(CharacterType::GRUMO), 10);
    EXPECT_EQ(stats.GetMostSecondsWithoutJumping(CharacterType::GRUMO), 8);
    EXPECT_EQ(stats.GetMostSecondsWithoutChangingLanes(), 12);

    stats.AddJumpCount(CharacterType::GRUMO, 5);
    stats.AddJumpCount(CharacterType::VESKA, 7);
    // Jump counts are summed over the characters, 5 + 7, unlike the time records above.
    EXPECT_EQ(stats.GetJumpCount(), 12);
    EXPECT_EQ(stats.GetJumpCount(CharacterType::VESKA), 7);
}

TEST(UserStatsRunCounters, WinsLossesDistanceAndDamage) {
    UserStats stats;
    const auto c = CharacterType::NUBBO;
    const auto e = EpisodeType::PIRATE;
    stats.IncrementLosses(c, e, EpisodeStageType::STAGE_1);
    stats.IncrementLosses(c, e, EpisodeStageType::STAGE_2);
    // The losing streak runs across stages and not per stage; one win anywhere sets it back to 0
    // but leaves the two recorded losses.
    EXPECT_EQ(stats.ConsecutiveLosses, 2);
    stats.IncrementWins(c, e, EpisodeStageType::STAGE_2);
    EXPECT_EQ(stats.ConsecutiveLosses, 0);
    EXPECT_EQ(stats.GlobalWins, 1);
    EXPECT_EQ(stats.GetLosses(), 2);
    EXPECT_EQ(stats.GetWins(c, e, EpisodeStageType::STAGE_2), 1);

    stats.AddDistanceTravelled(c, e, EpisodeStageType::STAGE_1, 120);
    stats.AddDistanceTravelled(c, e, EpisodeStageType::STAGE_1, 30);
    // The arguments are damage dealt, received, blocked and healed. Distinct numbers make a
    // mixed-up pair visible in the sums 11, 22, 33 and 44.
    stats.AddDamageStats(c, e, EpisodeStageType::STAGE_1, 1, 2, 3, 4);
    stats.AddDamageStats(c, e, EpisodeStageType::STAGE_1, 10, 20, 30, 40);
    EXPECT_EQ(stats.GetDistanceTravelled(c), 150);
    EXPECT_EQ(stats.GetDamageDealt(), 11);
    EXPECT_EQ(stats.GetDamageReceived(), 22);
    EXPECT_EQ(stats.GetDamageBlocked(), 33);
    EXPECT_EQ(stats.GetDamageHealed(), 44);
}

TEST(UserStatsCurrency, AbilityBufferTotalsAndRerun) {
    UserStats stats;
    stats.AddInkSpent(InkSpendType::ABILITIES, 40);
    stats.AddVuzezEdirSpent(VuzezEdirSpendType::ABILITIES, 100);
    // Ink and Vuzez Edir spent on abilities share one buffer: 40 + 100.
    EXPECT_EQ(stats.AmountSpentOnAbilitiesBuffer, 140);
    // Other spend types leave the buffer; a Set counts only the change of the total.
    stats.AddVuzezEdirSpent(VuzezEdirSpendType::EPISODES, 500);
    // Raises the total from 100 to 130, so the buffer grows by 30, from 140 to 170.
    stats.SetVuzezEdirSpent(VuzezEdirSpendType::ABILITIES, 130);
    EXPECT_EQ(stats.AmountSpentOnAbilitiesBuffer, 170);
    stats.ResetAmountSpentOnAbilitiesBuffer();
    EXPECT_EQ(stats.AmountSpentOnAbilitiesBuffer, 0);

    stats.AddVuzezEdirEarned(VuzezEdirEarnType::COLLECTION, 300);
    stats.AddVuzezEdirEarned(VuzezEdirEarnType::COLLECTION, 20);
    stats.AddInkEarned(InkEarnType::STARTING_INK, 15);
    EXPECT_EQ(stats.GetVuzezEdirSpent(), 630);
    EXPECT_EQ(stats.GetVuzezEdirSpent(VuzezEdirSpendType::CHEAT), 0);
    EXPECT_EQ(stats.GetVuzezEdirEarned(VuzezEdirEarnType::COLLECTION), 320);
    EXPECT_EQ(stats.GetInkSpent(), 40);
    EXPECT_EQ(stats.GetInkEarned(), 15);
    // The sum of all spent and earned amounts is 1005. Resetting the buffer does not lower it.
    EXPECT_EQ(stats.GetTotalProgressionHash(), 630 + 320 + 40 + 15);

    // Cuts off the character tree, which comes first in the text, to compare only the currency
    // maps and counters.
    const std::string tail = json::encode(stats).substr(json::encode(stats).find("\"VuzezEdirSpent\""));
    // CHEAT does not show up among the spent types, so asking for its amount above did not create
    // a key.
    EXPECT_EQ(
        tail,
        R"("VuzezEdirSpent":{"ABILITIES":130,"EPISODES":500},"VuzezEdirEarned":{"COLLECTION":320},)"
        R"("InkSpent":{"ABILITIES":40},"InkEarned":{"STARTING_INK":15},"AmountSpentOnAbilitiesBuffer":0,)"
        R"("ConsecutiveLosses":0,"BestGlobalNightmareScore":0,"GlobalWins":0})");

    // A rerun clears the earned Vuzez Edir only. The hash falls by those 320, from 1005 to 685.
    stats.NotifyPrestige();
    EXPECT_EQ(stats.GetVuzezEdirEarned(), 0);
    EXPECT_EQ(stats.GetTotalProgressionHash(), 630 + 40 + 15);
    EXPECT_EQ(stats.GetInkEarned(InkEarnType::STARTING_INK), 15);
}

// ---- save requests ----

class UserStatsSaveTest : public test::ZephAppTest {
protected:
    SaveManager& saves() { return *app().m_SaveManager; }
};

TEST_F(UserStatsSaveTest, UpdatesQueueASaveAndSyncButPlainSettersAndPrestigeDoNot) {
    // saves() dereferences this pointer, so the test must not go on without it.
    ASSERT_NE(app().m_SaveManager, nullptr);
    UserStats stats;
    stats.GlobalWins = 5;
    stats.ConsecutiveLosses = 2;
    stats.NotifyPrestige();
    // Reaches into the tree and reads from it, neither of which may queue a save.
    stats.GetStageStats(CharacterType::NUBBO, EpisodeType::PIRATE, EpisodeStageType::STAGE_1);
    (void)stats.GetWins();
    EXPECT_FALSE(saves().IsLocalUserSavePending());
    EXPECT_FALSE(saves().IsUserServerSyncPending());

    // This UserStats does not belong to the application's record, yet the update raises both flags
    // on the application's save manager.
    stats.AddInkEarned(InkEarnType::ADS, 1);
    EXPECT_TRUE(saves().IsLocalUserSavePending());
    EXPECT_TRUE(saves().IsUserServerSyncPending());
}

}  // namespace
}  // namespace kvo::zeph
