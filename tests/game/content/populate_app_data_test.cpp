// The whole built-in content: the app data steps, the order the content model's lists keep, the
// reference check over everything, and that the build is the same every time.
#include "content/populate_app_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::test {
namespace {

// Shares one built AppData between the tests of the suite, so the shared content is populated
// once. The tests must leave it unchanged, because a change would be seen by the tests that run
// after it.
class PopulateAppDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Built = std::make_shared<AppData>();
        PopulateAppData::Populate(*s_Built);
    }
    // Drops the shared content once the suite's last test has run; Built() and Content() can be
    // used just between the two suite hooks.
    static void TearDownTestSuite() { s_Built.reset(); }
    static AppData& Built() { return *s_Built; }
    static const GameDefinition& Content() { return *s_Built->GameDefinition; }

private:
    static inline std::shared_ptr<AppData> s_Built;
};

// Needs records with an ID member. Episodes offer ID() as a method, so their ids are collected by
// hand where they are needed.
template <typename T>
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(record->ID);
    return ids;
}

TEST_F(PopulateAppDataTest, ConfigAndLaunchHoldTheirValues) {
    const ConfigData& config = *Built().Config;
    EXPECT_EQ(config.AppStoreURL(), PopulateAppData::APP_STORE_URL);
    EXPECT_EQ(config.CrossPromoIntervalDays, 2);
    EXPECT_EQ(config.LoginUpsellFrequencyByWins, 10);
    EXPECT_EQ(config.LoginUpsellFrequenceByReturns, 7);
    EXPECT_TRUE(config.CrossPromoKillSwitch);
    EXPECT_NE(Built().GetEncryptedServerPayload().find(R"("AppStoreURLiOS":"")"), std::string::npos);

    const LaunchData& launch = *Built().Launch;
    EXPECT_EQ(launch.RequiredAppVersion, "0.1.0");
    EXPECT_EQ(launch.RecommendedAppVersion, "0.1.0");
    ASSERT_NE(launch.AggregateLibrariesVO, nullptr);
    EXPECT_TRUE(launch.AggregateLibrariesVO->Libraries.empty());
    EXPECT_TRUE(launch.PrivacyPolicyURL.ends_with("/privacy")) << launch.PrivacyPolicyURL;
    EXPECT_TRUE(launch.TOSURL.ends_with("/terms")) << launch.TOSURL;
    // Addresses of our own, never a real store's page.
    for (const std::string& url : {config.AppStoreURL(), launch.PrivacyPolicyURL, launch.TOSURL})
        EXPECT_NE(url.find("kvo-games.com/"), std::string::npos) << url;

    EXPECT_EQ(Built().Version, 0);
    // Copy, Timers and Banners are optionals that have to be set and empty, which differs from not
    // being set; each ASSERT guards the dereference that follows it.
    ASSERT_TRUE(Built().Copy.has_value());
    EXPECT_TRUE(Built().Copy->empty());
    ASSERT_TRUE(Built().Timers.has_value());
    EXPECT_EQ(Built().Timers->size(), 0u);
    ASSERT_TRUE(Built().Banners.has_value());
    EXPECT_EQ(Built().Banners->size(), 0u);
    EXPECT_NE(Built().Store, nullptr);
    EXPECT_NE(Built().Credits, nullptr);
    EXPECT_NE(Built().DailyRewards, nullptr);
    EXPECT_NE(Built().Ads, nullptr);
}

// The launch data holds the library names as one string joined by commas. The test splits it again
// and checks the count, a few fixed places and that no name occurs twice.
TEST_F(PopulateAppDataTest, CacheClearKeysAreNinetyTwoJoinedWithoutBlanks) {
    const std::string& joined = Built().Launch->CacheClearMainBundles;
    // A blank after a comma would become part of the next name.
    EXPECT_EQ(joined.find(' '), std::string::npos);
    std::vector<std::string> keys;
    size_t start = 0;
    // Each pass cuts out the text up to the next comma and moves start past it: "A,B" gives A with
    // the comma at 1, and then start is 2.
    for (size_t comma; (comma = joined.find(',', start)) != std::string::npos; start = comma + 1)
        keys.push_back(joined.substr(start, comma - start));
    // The last name has no comma after it, so the loop leaves it over.
    keys.push_back(joined.substr(start));
    ASSERT_EQ(keys.size(), 92u);
    EXPECT_EQ(keys.front(), "LibraryAbilityIconsUIAssets");
    EXPECT_EQ(keys[47], "LibraryGPCommon");
    EXPECT_EQ(keys.back(), "LibraryTamble");
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    for (const std::string& key : keys) EXPECT_TRUE(key.starts_with("Library")) << key;
    // Every world's environment, promo and win-card libraries are wiped.
    for (const auto& episode : Content().EpisodeDefinitions) {
        EXPECT_TRUE(unique.count(episode->EnvironmentAssetLibrary)) << episode->EnvironmentAssetLibrary;
        EXPECT_TRUE(unique.count(episode->PromoAssetLibrary)) << episode->PromoAssetLibrary;
        for (const auto& [owner, library] : episode->GameOverWinAssetLibraryMap)
            EXPECT_TRUE(unique.count(library)) << library;
    }
}

TEST_F(PopulateAppDataTest, ListsKeepTheBuildOrder) {
    EXPECT_EQ(
        IdsOf(Content().BossDefinitions),
        (std::vector<std::string>{"boss_treasure_chest", "boss_taxi_cab", "boss_soup_can", "boss_inkwell"}));
    std::vector<std::string> episodes;
    for (const auto& e : Content().EpisodeDefinitions) episodes.push_back(e->ID());
    EXPECT_EQ(episodes, (std::vector<std::string>{"episode_1", "episode_2", "episode_3", "episode_4"}));
    EXPECT_EQ(Content().EpisodeDefinitions[0]->Type, EpisodeType::PIRATE);
    EXPECT_EQ(Content().EpisodeDefinitions[3]->Type, EpisodeType::LIBRARY);

    const char* worlds[] = {"segment_pirate_", "segment_city_", "segment_junkyard_", "segment_library_"};
    // Moves forward through the four prefixes and never back. The first city segment takes it from
    // 0 to 1; a pirate segment after that would match none of the remaining prefixes, push it to 4
    // and fail the ASSERT.
    size_t world = 0;
    for (const auto& segment : Content().SegmentDefinitions) {
        while (world < 4 && !segment->ID.starts_with(worlds[world])) ++world;
        ASSERT_LT(world, 4u) << segment->ID << " out of world order";
    }
    EXPECT_EQ(Content().StageDefinitions.size(), 16u);
    EXPECT_EQ(Content().StageDefinitions[10]->Stage, EpisodeStageType::NIGHTMARE);
    EXPECT_EQ(Content().DangerDefinitions.size(), 2u);
    EXPECT_EQ(Content().BeamWeaponDefinitions.size(), 3u);
    EXPECT_EQ(Content().EffectDefinitions.size(), 13u);
    EXPECT_EQ(Content().InitialSetup->LaneOffsets.size(), 3u) << "the second decode hook added lanes";
}

TEST_F(PopulateAppDataTest, TheBombIsBuiltInlineAndInNoLookup) {
    ASSERT_NE(Content().BombDefinition, nullptr);
    EXPECT_EQ(Content().BombDefinition->ID, "ID_BOMB");
    EXPECT_EQ(Content().BombDefinition->VisualTemplateID, "Visual_Bomb.template");
    // The lookups report an unknown id with std::out_of_range, so a throw here shows that the bomb
    // cannot be found through any of these three.
    EXPECT_THROW(Content().GetEffectDefinitionByID("ID_BOMB"), std::out_of_range);
    EXPECT_THROW(Content().GetPickupCollectableDefinitionByID("ID_BOMB"), std::out_of_range);
    EXPECT_THROW(Content().GetProjectileDefinitionByID("ID_BOMB"), std::out_of_range);
    // Searches from the front and from the back; a second bomb record in the JSON would make the
    // two positions differ.
    EXPECT_EQ(Built().GetEncryptedServerPayload().find(R"("ID":"ID_BOMB")"),
              Built().GetEncryptedServerPayload().rfind(R"("ID":"ID_BOMB")"))
        << "the bomb stands in a list too";
}

// The reference check has passed for the whole content; these are the lookups a run makes.
TEST_F(PopulateAppDataTest, EveryLookupARunMakesFindsItsRecord) {
    const GameDefinition& g = Content();
    for (const auto& e : g.EpisodeDefinitions) {
        SCOPED_TRACE(e->ID());
        EXPECT_NO_THROW(g.GetBossDefinitionByID(e->BossID));
        EXPECT_NO_THROW(g.GetPlatformDefinitionByID(e->PlatformID));
        EXPECT_NO_THROW(g.GetPlatformDefinitionByID(e->PlatformRampID));
        for (const auto& [size, obstacle] : e->ValidObstacles)
            EXPECT_NO_THROW(g.GetObstacleDefinitionByID(obstacle));
        // Walks the entry, body and exit lists through pointers, so the three get the same check
        // without being copied; an id without a segment is expected to make the lookup throw.
        for (const auto& route : e->RouteDefinitions)
            for (const auto* ids : {&route->EntrySegmentIDs, &route->BodySegmentIDs, &route->ExitSegmentIDs})
                for (const std::string& id : *ids) EXPECT_NO_THROW(g.GetSegmentDefinitionByID(id)) << id;
    }
    // Comparing the Stage of the result also catches a lookup that returns some other record
    // without throwing.
    for (EpisodeStageType stage : {EpisodeStageType::STAGE_1, EpisodeStageType::STAGE_10,
                                   EpisodeStageType::NIGHTMARE, EpisodeStageType::NIGHTMARE_RERUN5})
        EXPECT_EQ(g.GetStageDefinitionByType(stage)->Stage, stage);
    EXPECT_EQ(g.GetStageDefinitionByID("NIGHTMARE_RERUN2")->MinionSpawnLimit, 10);
    EXPECT_EQ(g.GetDangerDefinitionByID("danger_spikes")->Damage, 1);
    EXPECT_FLOAT_EQ(g.GetBeamWeaponDefinitionByID("beam_weapon_ink_artillery")->End->Length, 1.07f);
    EXPECT_EQ(g.GetEffectDefinitionByID("effect_minion_reward_indicator")->VisualTemplateID,
              "Visual_Effect_Minion_Reward.template");
}

// Would fail if a build carried state over from an earlier one in a way that changes the output,
// or wrote its records in a varying order. The suite's shared data is the first build.
TEST_F(PopulateAppDataTest, TwoBuildsInOneProcessGiveTheSameJSON) {
    AppData second;
    PopulateAppData::Populate(second);
    EXPECT_EQ(second.GetEncryptedServerPayload(), Built().GetEncryptedServerPayload());
}

// Writes the content out, reads it back and writes it again; equal text shows that reading neither
// loses nor changes what the writer puts out. The checks after it confirm that ids and a lookup
// work on the decoded copy.
TEST_F(PopulateAppDataTest, AJSONRoundTripGivesEqualContent) {
    const std::string text = Built().GetEncryptedServerPayload();
    auto decoded = AppData::DecryptFromServerPayload(text);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded->GameDefinition, nullptr);
    EXPECT_EQ(decoded->GetEncryptedServerPayload(), text);
    EXPECT_EQ(IdsOf(decoded->GameDefinition->BossDefinitions), IdsOf(Content().BossDefinitions));
    EXPECT_EQ(decoded->GameDefinition->GetEpisodeDefinitionByType(EpisodeType::JUNKYARD)->Cost(), 10000);

    // First-run data must come out the same as a direct Populate, so the two ways to get the
    // built-in content cannot drift apart unnoticed.
    auto firstRun = AppData::GenerateFirstRunData();
    ASSERT_NE(firstRun, nullptr);
    EXPECT_EQ(firstRun->GetEncryptedServerPayload(), text);
}

}  // namespace
}  // namespace kvo::zeph::test
