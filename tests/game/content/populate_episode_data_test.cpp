/*
 * Checks the four episode builders against one table of expected episodes, and checks each episode
 * against the segments of its own world. Every parameterized test takes one table entry, calls
 * that entry's builder on an empty list and compares a different part of the result: single
 * fields, routes, camera rigs or decoratives. A further test joins the episode with the world's
 * segment builder to find ids that lead nowhere. The last test runs the four builders on one
 * shared list. Many expected strings are assembled from the world's name, so a record that departs
 * from the naming pattern fails here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/populate_episode_city_data.hpp"
#include "content/populate_episode_junkyard_data.hpp"
#include "content/populate_episode_library_data.hpp"
#include "content/populate_episode_pirate_data.hpp"
#include "content/segments/populate_segments_city_data.hpp"
#include "content/segments/populate_segments_junkyard_data.hpp"
#include "content/segments/populate_segments_library_data.hpp"
#include "content/segments/populate_segments_pirate_data.hpp"

namespace kvo::zeph::test {
namespace {

using Ids = std::vector<std::string>;
using EpisodeList = std::vector<std::shared_ptr<EpisodeDefinition>>;
using SegmentList = std::vector<std::shared_ptr<SegmentDefinition>>;

// One expected route. The three segment lists may overlap: route_library_bookshelf uses the same
// single segment for entry, body and exit.
struct RouteRow {
    std::string id;
    Ids entry;
    Ids body;
    Ids exit;
    float minLength;
    float maxLength;
    // Ids of the routes that may follow. A route may name itself, as route_city_street does.
    Ids next;
};

// One expected camera rig. It has no name, so its place in the episode's list decides which rig it
// is compared with.
struct RigRow {
    float fov;
    float speed;
    platform::Vec3 position;
    platform::Vec3 target;
    // Defaults to false so that rows can leave it out. Only the fourth rig of each episode, the
    // boss running away, sets it.
    bool hold = false;
};

// A run of decoratives: the id beginning with each id ending, paired in order with the template
// beginning with each template ending and ".template".
struct DecorativeRun {
    // Put before each id ending. With the ending "01" the prefix decorative_junkyard_small_pile_
    // gives decorative_junkyard_small_pile_01.
    std::string idPrefix;
    Ids idEndings;
    std::string templatePrefix;
    // Must have as many endings as idEndings, since the two lists are paired by index.
    Ids templateEndings;
};

// Numbers from first to last, both included, padded to two digits: Range(9, 11) gives "09", "10",
// "11". If first is greater than last the result is empty.
Ids Range(int first, int last) {
    Ids out;
    for (int i = first; i <= last; ++i) out.push_back((i < 10 ? "0" : "") + std::to_string(i));
    return out;
}
// Single letters from first to last, both included: Letters('a', 'd') gives "a", "b", "c", "d".
// The ids use lower case and the templates upper case, so a run calls this once for each.
Ids Letters(char first, char last) {
    Ids out;
    for (char c = first; c <= last; ++c) out.push_back(std::string(1, c));
    return out;
}
// A single empty ending, for a run whose prefix is already the complete id. An empty list would
// not do, because the run would then add no record.
const Ids kOne = {""};

// Twelve ship parts, grouped by variant a, b, c. Both the thin and the thick ship use them, so one
// edit here changes 24 expected records.
const Ids kShipIds = {"front_a", "middle_a", "back_a",  "hull_a",   "front_b", "middle_b",
                      "back_b",  "hull_b",   "front_c", "middle_c", "back_c",  "hull_c"};
// The same parts in the same order as kShipIds, in the templates' capitalization. Changing the
// order of one list alone would pair ids with the wrong templates.
const Ids kShipTemplates = {"Front_A", "Middle_A", "Back_A",  "Hull_A",   "Front_B", "Middle_B",
                            "Back_B",  "Hull_B",   "Front_C", "Middle_C", "Back_C",  "Hull_C"};

// Everything the tests expect of one episode, together with the functions that build it and its
// world's segments.
struct EpisodeTable {
    // Used as is in keys such as MusicPirate.asset and in lower case in ids such as
    // platform_pirate. As it is also the test name, it has to be unique and made of letters and
    // digits.
    const char* name;  // test name, and the world's word in its asset keys
    // Called with a list to add the episode to. Keeping it in the table lets the same test bodies
    // serve four unrelated builder classes.
    std::function<void(EpisodeList&)> populate;
    std::function<void(SegmentList&)> populateSegments;
    EpisodeType type;
    std::string id;
    int number;
    std::string bossID;
    // Stated in full because it includes the boss's name and so cannot be assembled from the
    // world's name.
    std::string bossLibrary;
    int32_t cost;
    bool batchDecoratives;
    std::vector<RouteRow> routes;
    // Ten entries are needed, one for each rig RigsOf returns.
    std::vector<RigRow> rigs;  // in the order character death by boss ... resurrection reviving
    std::vector<DecorativeRun> decoratives;
    // A count entered by hand, independent of the runs, so that a mistyped Range or Letters bound
    // shows up. For Pirate it is 12 + 12 + 10 + 7 + 7 = 48.
    size_t decorativeTotal;
};

// The entries follow the episode numbers 1 to 4, and the last test relies on that order. The table
// must stay below kOne and the ship lists: it copies them during static initialization, which runs
// from top to bottom within a source file. In the Pirate entry the small beach piles have ids 11
// to 17 but templates 01 to 07, so decorative_beach_small_asset_pile_11 goes with
// Visual_Decorative_Beach_Small_Pile_01.template.
const std::vector<EpisodeTable> kEpisodes = {
    {"Pirate",
     PopulateEpisodePirateData::Populate,
     PopulateSegmentsPirateData::Populate,
     EpisodeType::PIRATE,
     "episode_1",
     1,
     "boss_treasure_chest",
     "LibraryGPBossPirateTreasureChestUIAssets",
     0,
     true,
     {{"route_pirate_beach",
       {"segment_pirate_beach_entry"},
       {"segment_pirate_beach_body_a", "segment_pirate_beach_body_b"},
       {"segment_pirate_beach_exit"},
       50,
       250,
       {"route_pirate_ship"}},
      {"route_pirate_ship",
       {"segment_pirate_bridge"},
       {"segment_pirate_thick_ship", "segment_pirate_bridge", "segment_pirate_thin_ship"},
       {"segment_pirate_bridge"},
       100,
       400,
       {"route_pirate_beach"}}},
     {{60, 1, {0, 0.28f, 11.08f}, {0, 0.28f, 0}},
      {80, 0.25f, {0, 1, 12}, {0, 3.62f, 0}},
      {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
      {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
      {80, 2, {0, 5, 15}, {0, 0, 3}},
      {30, 16, {0, 5, 15}, {-5, 1, 0}},
      {30, 16, {0, 5, 15}, {2.5f, 1, 0}},
      {45, 1.5f, {0, 5, 15}, {0, 2.62f, 0}},
      {60, 1, {0, 10, 12}, {0, 4.62f, 0}},
      {80, 16, {0, 10, 15}, {0, 3.62f, 0}}},
     {{"decorative_pirate_thin_ship_", kShipIds, "Visual_Decorative_Pirate_Thin_Ship_", kShipTemplates},
      {"decorative_pirate_thick_ship_", kShipIds, "Visual_Decorative_Pirate_Thick_Ship_", kShipTemplates},
      {"decorative_pirate_small_asset_pile_", Range(1, 10), "Visual_Decorative_Pirate_Small_Pile_",
       Range(1, 10)},
      {"decorative_beach_small_asset_pile_", Range(11, 17), "Visual_Decorative_Beach_Small_Pile_",
       Range(1, 7)},
      {"decorative_beach_medium_asset_pile_", Range(1, 7), "Visual_Decorative_Beach_Medium_Pile_",
       Range(1, 7)}},
     48},
    {"City",
     PopulateEpisodeCityData::Populate,
     PopulateSegmentsCityData::Populate,
     EpisodeType::CITY,
     "episode_2",
     2,
     "boss_taxi_cab",
     "LibraryGPBossCityTaxiCabUIAssets",
     5000,
     false,
     {{"route_city_street",
       {"segment_city_street_straight"},
       {"segment_city_street_straight", "segment_city_street_bend",
        "segment_city_street_intersection_straight", "segment_city_street_intersection_bend"},
       {"segment_city_street_straight"},
       100,
       300,
       {"route_city_street", "route_city_tunnel"}},
      {"route_city_tunnel",
       {"segment_city_tunnel_middle_straight"},
       {"segment_city_tunnel_middle_straight", "segment_city_tunnel_middle_bend"},
       {"segment_city_tunnel_exit"},
       150,
       200,
       {"route_city_street"}}},
     {{70, 1, {0, 0.3f, 12}, {0, 4.3f, 0}},
      {60, 0.25f, {0, 6.5f, 25}, {0, 1.69f, 0}},
      {80, 1, {0, 2, 15}, {0, 3.62f, 0}},
      {80, 2, {0, 1, 15}, {0, 3.62f, 0}, true},
      {80, 2, {0, 8, 23}, {0, 0, 3}},
      {40, 16, {0, 2, 20}, {1.5f, 1, 0}},
      {40, 4, {0, 5, 20}, {-4, 1, 0}},
      {50, 2, {0, 5, 23}, {0, 2.62f, 0}},
      {60, 1, {0, 8, 20}, {0, 4.62f, 0}},
      {80, 16, {0, 8, 23}, {0, 3.62f, 0}}},
     {{"decorative_city_building_ground_floor_", Letters('a', 'l'),
       "Visual_Decorative_City_Building_GroundFloor_", Letters('A', 'L')},
      {"decorative_city_building_store_front_", Letters('a', 'd'),
       "Visual_Decorative_City_Building_StoreFront_", Letters('A', 'D')},
      {"decorative_city_building_second_floor_", Letters('a', 'n'),
       "Visual_Decorative_City_Building_SecondFloor_", Letters('A', 'N')},
      {"decorative_city_building_third_floor_", Letters('a', 'd'),
       "Visual_Decorative_City_Building_ThirdFloor_", Letters('A', 'D')},
      {"decorative_city_street_prop_", Range(1, 15), "Visual_Decorative_City_Street_Prop_", Range(1, 15)},
      {"decorative_city_tunnel_empty", kOne, "Visual_Decorative_City_Tunnel_Empty", kOne},
      {"decorative_city_tunnel_prop_", Range(1, 4), "Visual_Decorative_City_Tunnel_Prop_", Range(1, 4)}},
     54},
    {"Junkyard",
     PopulateEpisodeJunkyardData::Populate,
     PopulateSegmentsJunkyardData::Populate,
     EpisodeType::JUNKYARD,
     "episode_3",
     3,
     "boss_soup_can",
     "LibraryGPBossJunkyardSoupCanUIAssets",
     10000,
     true,
     {{"route_junkyard_street",
       {"segment_junkyard_dirt_ground_straight"},
       {"segment_junkyard_dirt_ground_straight", "segment_junkyard_dirt_ground_bend"},
       {"segment_junkyard_dirt_ground_straight"},
       100,
       300,
       {"route_junkyard_street", "route_junkyard_tunnel"}},
      {"route_junkyard_tunnel",
       {"segment_junkyard_mining_tunnel_straight"},
       {"segment_junkyard_mining_tunnel_straight", "segment_junkyard_mining_tunnel_bend"},
       {"segment_junkyard_mining_tunnel_exit"},
       100,
       200,
       {"route_junkyard_street"}}},
     {{60, 1, {0, 4, 17.5f}, {0, 1.31f, 0}},
      {80, 0.25f, {0, 2.5f, 10}, {0, 3.62f, 0}},
      {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
      {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
      {80, 2, {0, 5, 12}, {0, 0, 3}},
      {30, 8, {0, 5, 12}, {0, 3.62f, 0}},
      {30, 8, {0, 5, 12}, {0, 2.62f, 0}},
      {45, 2, {0, 5, 12}, {0, 4.62f, 0}},
      {60, 1, {0, 8, 10}, {0, 4.62f, 0}},
      {80, 16, {0, 8, 12}, {0, 3.62f, 0}}},
     {{"decorative_junkyard_small_pile_", Range(1, 4), "Visual_Decorative_Junkyard_SmallPile_", Range(1, 4)},
      {"decorative_junkyard_medium_pile_", Range(1, 5), "Visual_Decorative_Junkyard_MediumPile_",
       Range(1, 5)},
      {"decorative_junkyard_large_pile_", Range(1, 4), "Visual_Decorative_Junkyard_LargePile_", Range(1, 4)},
      {"decorative_junkyard_small_garbage_pile", kOne, "Visual_Decorative_Junkyard_SmallGarbagePile", kOne},
      {"decorative_junkyard_medium_garbage_pile", kOne, "Visual_Decorative_Junkyard_MediumGarbagePile", kOne},
      {"decorative_junkyard_large_garbage_pile", kOne, "Visual_Decorative_Junkyard_LargeGarbagePile", kOne}},
     16},
    {"Library",
     PopulateEpisodeLibraryData::Populate,
     PopulateSegmentsLibraryData::Populate,
     EpisodeType::LIBRARY,
     "episode_4",
     4,
     "boss_inkwell",
     "LibraryGPBossLibraryInkwellUIAssets",
     15000,
     false,
     {{"route_library_bookshelf",
       {"segment_library_bookshelf_bend"},
       {"segment_library_bookshelf_bend"},
       {"segment_library_bookshelf_bend"},
       150,
       250,
       {"route_library_bookshelf", "route_library_tables"}},
      {"route_library_tables",
       {"segment_library_table_lengthwise", "segment_library_table_sideways"},
       {"segment_library_table_lengthwise", "segment_library_table_sideways"},
       {"segment_library_table_lengthwise", "segment_library_table_sideways"},
       80,
       100,
       {"route_library_bookshelf", "route_library_tables"}}},
     {{90, 1, {0, 0.5f, 3.5f}, {0, 2.5f, 0}},
      {90, 0.25f, {0, 10, 6}, {0, 4.2f, 0}},
      {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
      {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
      {90, 4, {0, 8, 8}, {0, 2.62f, 0}},
      {40, 4, {0, 8, 8}, {-4.5f, 1, 0}},
      {30, 4, {0, 8, 8}, {-4.5f, 1, 0}},
      {60, 2, {0, 8, 12}, {0, 1, 0}},
      {60, 1, {0, 10, 12}, {0, 4.62f, 0}},
      {80, 16, {0, 10, 15}, {0, 3.62f, 0}}},
     {{"decorative_library_bookshelf_asset_pile_", Range(1, 5),
       "Visual_Decorative_Library_BookShelf_AssetPile_", Range(1, 5)},
      {"decorative_library_table_asset_pile_", Range(1, 11), "Visual_Decorative_Library_Table_AssetPile_",
       Range(1, 11)},
      {"decorative_library_table_chair_", Letters('a', 'b'), "Visual_Decorative_Library_Table_Chair_",
       Letters('A', 'B')}},
     18},
};

// Gathers the ten separate rig members into a list so they can be compared in a loop. The order is
// what gives the table's rigs their meaning, so both have to change together; two swapped entries
// here would compare the wrong rigs.
std::vector<std::shared_ptr<CameraRigFreeDefinition>> RigsOf(const EpisodeDefinition& e) {
    return {e.CameraRigCharacterDeathByBossDefinition,
            e.CameraRigBossDeathDefinition,
            e.CameraRigBossPreRunAwayDefinition,
            e.CameraRigBossRunAwayDefinition,
            e.CameraRigBossResurrectionPreStartDefinition,
            e.CameraRigBossResurrectionStartDefinition,
            e.CameraRigBossResurrectionTwitchingDefinition,
            e.CameraRigBossResurrectionAnticipateDefinition,
            e.CameraRigBossResurrectionFloatingDefinition,
            e.CameraRigBossResurrectionRevivingDefinition};
}

// Compares each component on its own with float tolerance and adds the caller's label, so a
// failure tells which rig and which axis differ.
void ExpectVector(const platform::Vec3& actual, const platform::Vec3& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

// Holds no state. Each test gets its table entry through GetParam and builds its own episode.
class EpisodeContentTest : public ::testing::TestWithParam<EpisodeTable> {
protected:
    // Runs the entry's builder on an empty list and returns the episode. The fatal ASSERT macros
    // only work in functions returning void, so this one records a non-fatal failure and returns
    // null for an empty list; callers check for null before using the result.
    std::shared_ptr<EpisodeDefinition> Build() const {
        EpisodeList list;
        GetParam().populate(list);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? nullptr : list.front();
    }
};

// Assembles the expected strings from the world's name and the episode number, then compares them.
// For City these include CP_EPISODE_TITLE_KEY_2, platform_city_ramp and Skybox_City_Nightmare.mat.
TEST_P(EpisodeContentTest, SingleFieldsMatchTheTable) {
    const EpisodeTable& t = GetParam();
    auto e = Build();
    ASSERT_NE(e, nullptr);
    const std::string world = t.name;
    const std::string n = std::to_string(t.number);
    // The ids of platforms and obstacles use the world's name in lower case, unlike the asset
    // keys.
    std::string lower = world;
    for (char& c : lower) c = char(std::tolower(c));

    EXPECT_EQ(e->Type, t.type);
    EXPECT_EQ(e->ID(), t.id);
    EXPECT_EQ(e->TitleKey, "CP_EPISODE_TITLE_KEY_" + n);
    EXPECT_EQ(e->ShortTitleKey, "CP_EPISODE_SHORT_TITLE_KEY_" + n);
    EXPECT_EQ(e->Cost(), t.cost);
    EXPECT_FLOAT_EQ(e->GoalRewardMultiplier, 1);
    EXPECT_EQ(e->BossID, t.bossID);
    EXPECT_EQ(e->BossNameKey, "CP_EPISODE_BOSS_NAME_KEY_" + n);
    EXPECT_EQ(e->BossHeroImageID, "BossVS_" + world + "_VProc.template");
    EXPECT_EQ(e->PlatformID, "platform_" + lower);
    EXPECT_EQ(e->PlatformRampID, "platform_" + lower + "_ramp");
    EXPECT_EQ(e->EnvironmentAssetLibrary, "LibraryGPEpisode" + world + "Environment");
    EXPECT_EQ(e->PromoAssetLibrary, "LibraryGPEpisode" + world + "PromoUIAssets");
    EXPECT_EQ(e->PromoAssetLibraryLookUp,
              "LibraryGPEpisode" + world + "PromoUIAssets_VUSpriteLookup.template");
    EXPECT_EQ(e->SelectionCardKey, "EpisodeCardLayout" + world + "_VProc.template");
    EXPECT_EQ(e->SkyboxAssetKey, "Skybox_" + world + ".mat");
    EXPECT_EQ(e->SkyboxNightmareAssetKey, "Skybox_" + world + "_Nightmare.mat");
    EXPECT_EQ(e->MusicAssetKey, "Music" + world + ".asset");
    EXPECT_EQ(e->BatchDecoratives, t.batchDecoratives);

    // Copied into a vector of pairs so that iteration order takes part in the comparison: SMALL,
    // MEDIUM, LARGE, which is not alphabetical. A container sorted by key would fail this.
    std::vector<std::pair<std::string, std::string>> obstacles(e->ValidObstacles.begin(),
                                                               e->ValidObstacles.end());
    const std::vector<std::pair<std::string, std::string>> expectedObstacles = {
        {"SMALL", "obstacle_" + lower + "_small"},
        {"MEDIUM", "obstacle_" + lower + "_medium"},
        {"LARGE", "obstacle_" + lower + "_large"}};
    EXPECT_EQ(obstacles, expectedObstacles);

    // Common beginning of the three character libraries, such as
    // LibraryGPEpisodeCityGameOverWinNubboUIAssets.
    const std::string win = "LibraryGPEpisode" + world + "GameOverWin";
    // Three entries keyed by character id, then one keyed by the boss's id whose library comes
    // from the table. Their order is compared too.
    const std::vector<std::pair<std::string, std::string>> expectedLibraries = {
        {"character_nubbo", win + "NubboUIAssets"},
        {"character_grumo", win + "GrumoUIAssets"},
        {"character_veska", win + "VeskaUIAssets"},
        {t.bossID, t.bossLibrary}};
    std::vector<std::pair<std::string, std::string>> libraries(e->GameOverWinAssetLibraryMap.begin(),
                                                               e->GameOverWinAssetLibraryMap.end());
    EXPECT_EQ(libraries, expectedLibraries);
    std::vector<std::pair<std::string, std::string>> lookups(e->GameOverWinAssetLookupMap.begin(),
                                                             e->GameOverWinAssetLookupMap.end());
    // Fatal, as the loop indexes both lists with one counter.
    ASSERT_EQ(lookups.size(), expectedLibraries.size());
    for (size_t i = 0; i < lookups.size(); ++i) {
        EXPECT_EQ(lookups[i].first, expectedLibraries[i].first);
        // Each lookup name is the library name of the same key plus a fixed suffix, so no second
        // table is needed.
        EXPECT_EQ(lookups[i].second, expectedLibraries[i].second + "_VUSpriteLookup.template");
    }
    // Shows that the enum value finds the entry stored under the string key character_grumo.
    EXPECT_EQ(e->GetGameOverWinAssetLibraryForCharacter(CharacterType::GRUMO), win + "GrumoUIAssets");
}

// Compares the routes in order, then the sets and the id lookup derived from them. A builder that
// fills the lists but leaves out the step that builds the lookups would fail on the second part.
TEST_P(EpisodeContentTest, RoutesMatchTheTableAndTheirLookupsAreBuilt) {
    const EpisodeTable& t = GetParam();
    auto e = Build();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->RouteDefinitions.size(), t.routes.size());
    for (size_t i = 0; i < t.routes.size(); ++i) {
        const RouteRow& row = t.routes[i];
        const RouteDefinition& route = *e->RouteDefinitions[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(route.ID, row.id);
        EXPECT_EQ(route.EntrySegmentIDs, row.entry);
        EXPECT_EQ(route.BodySegmentIDs, row.body);
        EXPECT_EQ(route.ExitSegmentIDs, row.exit);
        EXPECT_FLOAT_EQ(route.MinVirtualLength, row.minLength);
        EXPECT_FLOAT_EQ(route.MaxVirtualLength, row.maxLength);
        EXPECT_EQ(route.ValidNextRoutes, row.next);
        // Section and curvature fields keep the record's own defaults.
        EXPECT_EQ(route.MinRouteSectionLength, RouteDefinition().MinRouteSectionLength);
        // Compared with a default-constructed record rather than a literal, so changing the
        // default does not break this test, whereas setting the field in a builder does.
        EXPECT_EQ(route.MaxVerticalCurvatureDegrees, RouteDefinition().MaxVerticalCurvatureDegrees);
        // The expected set is made from the table's list, so the lookup has to hold exactly the
        // ids of its list.
        EXPECT_EQ(route.EntrySegmentIDLookup,
                  RouteDefinition::SegmentIDSet(row.entry.begin(), row.entry.end()));
        EXPECT_EQ(route.BodySegmentIDLookup, RouteDefinition::SegmentIDSet(row.body.begin(), row.body.end()));
        EXPECT_EQ(route.ExitSegmentIDLookup, RouteDefinition::SegmentIDSet(row.exit.begin(), row.exit.end()));
        // Compares addresses, so the lookup has to return the route held in RouteDefinitions and
        // not a copy.
        EXPECT_EQ(e->GetRouteDefinitionByID(row.id).get(), &route);
    }
}

// Compares the ten rigs by position with the table. The fields without a column are expected to be
// the same for each rig: no horizontal target tracking, no id and no visual template.
TEST_P(EpisodeContentTest, CameraRigsMatchTheTable) {
    const EpisodeTable& t = GetParam();
    auto e = Build();
    ASSERT_NE(e, nullptr);
    const auto rigs = RigsOf(*e);
    // Guards the indexing below against a table entry with too few or too many rigs.
    ASSERT_EQ(t.rigs.size(), rigs.size());
    for (size_t i = 0; i < rigs.size(); ++i) {
        // Counts from 0, so "rig 3" in a failure message is the boss running away.
        const std::string what = "rig " + std::to_string(i);
        // A member the builder never set is null; stopping here keeps the lines below from
        // dereferencing it.
        ASSERT_NE(rigs[i], nullptr) << what;
        EXPECT_FLOAT_EQ(rigs[i]->VerticalFOV, t.rigs[i].fov) << what;
        EXPECT_FLOAT_EQ(rigs[i]->TransitionSpeed, t.rigs[i].speed) << what;
        ExpectVector(rigs[i]->VirtualPosition, t.rigs[i].position, what);
        ExpectVector(rigs[i]->TargetVirtualOffset, t.rigs[i].target, what);
        EXPECT_EQ(rigs[i]->HoldCameraPosition, t.rigs[i].hold) << what;
        EXPECT_FALSE(rigs[i]->TrackTargetVirtualX) << what;
        EXPECT_TRUE(rigs[i]->ID.empty()) << what;
        EXPECT_TRUE(rigs[i]->VisualTemplateID.empty()) << what;
    }
}

// Expands the table's runs into a flat list of id and template pairs, then compares that list with
// the episode's decoratives, order included.
TEST_P(EpisodeContentTest, DecorativesMatchTheTableInOrder) {
    const EpisodeTable& t = GetParam();
    auto e = Build();
    ASSERT_NE(e, nullptr);
    std::vector<std::pair<std::string, std::string>> expected;
    for (const DecorativeRun& run : t.decoratives) {
        // Checks the table itself before pairing by index; unequal lists would otherwise read past
        // the end of the shorter template list.
        ASSERT_EQ(run.idEndings.size(), run.templateEndings.size()) << run.idPrefix;
        for (size_t i = 0; i < run.idEndings.size(); ++i)
            expected.emplace_back(run.idPrefix + run.idEndings[i],
                                  run.templatePrefix + run.templateEndings[i] + ".template");
    }
    // Tests the expanded table and not the episode: a failure here points to a wrong run or total
    // in this source.
    EXPECT_EQ(expected.size(), t.decorativeTotal);
    std::vector<std::pair<std::string, std::string>> actual;
    for (const auto& d : e->DecorativeDefinitions) actual.emplace_back(d->ID, d->VisualTemplateID);
    EXPECT_EQ(actual, expected);
    // Looks each id up as well, so a decorative present in the list but absent from the lookup is
    // noticed.
    for (const auto& [id, templateID] : expected)
        EXPECT_EQ(e->GetDecorativeDefinitionByID(id)->VisualTemplateID, templateID);
}

// The episode and the world's segments fit together: every route names the world's segments and
// routes, and every decorative a slot of the world offers is the episode's.
TEST_P(EpisodeContentTest, RoutesAndSlotsNameOnlyTheWorldsRecords) {
    const EpisodeTable& t = GetParam();
    auto e = Build();
    ASSERT_NE(e, nullptr);
    // Comes from the segment builder of the same world. It is independent of the episode builder,
    // so only this test notices when the two drift apart.
    SegmentList segments;
    t.populateSegments(segments);
    std::set<std::string> segmentIDs, routeIDs, offered;
    // The ids are collected in full before any route is checked, since a route may name one that
    // comes later in the list.
    for (const auto& s : segments) segmentIDs.insert(s->ID);
    for (const auto& r : e->RouteDefinitions) routeIDs.insert(r->ID);
    for (const auto& r : e->RouteDefinitions) {
        // Takes the addresses of the three lists so that one loop covers entry, body and exit
        // without copying them.
        for (const Ids* ids : {&r->EntrySegmentIDs, &r->BodySegmentIDs, &r->ExitSegmentIDs})
            for (const std::string& id : *ids) EXPECT_TRUE(segmentIDs.count(id)) << r->ID << " names " << id;
        for (const std::string& next : r->ValidNextRoutes)
            EXPECT_TRUE(routeIDs.count(next)) << r->ID << " -> " << next;
    }
    for (const auto& s : segments)
        for (const auto& [slotID, slot] : s->DecorativeSlots)
            for (const std::string& id : slot->ValidDecoratives) {
                // Remembers each decorative that some slot offers, for the reverse check further
                // down. A set, because several slots may offer the same one.
                offered.insert(id);
                // An exception from the lookup is recorded as a failure with segment, slot and
                // decorative, and the loops go on to the next id.
                EXPECT_NO_THROW(e->GetDecorativeDefinitionByID(id))
                    << s->ID << "/" << slotID << " offers " << id;
            }
    // The reverse direction: decoratives the episode defines but no slot offers.
    std::set<std::string> unoffered;
    for (const auto& d : e->DecorativeDefinitions)
        if (!offered.count(d->ID)) unoffered.insert(d->ID);
    // Only the Pirate remainder is compared. The comparison is exact, so offering one of these in
    // a slot, or defining another that no slot offers, means updating the expected set.
    if (t.type == EpisodeType::PIRATE) {
        // The eight ship decoratives ending in "_c" are defined but offered by no slot.
        std::set<std::string> expected;
        // Two ships times four parts give eight ids, the first being
        // decorative_pirate_thin_ship_front_c.
        for (const char* ship : {"thin", "thick"})
            for (const char* part : {"front_c", "middle_c", "back_c", "hull_c"})
                expected.insert(std::string("decorative_pirate_") + ship + "_ship_" + part);
        EXPECT_EQ(unoffered, expected);
    }
}

// One set of cases per world, with the world's name in the test output instead of an index.
INSTANTIATE_TEST_SUITE_P(Worlds, EpisodeContentTest, ::testing::ValuesIn(kEpisodes),
                         [](const auto& info) { return std::string(info.param.name); });

// Passes one list through the four builders in table order. Each has to add its episode at the end
// and leave the earlier ones alone; a builder that cleared the list first would leave fewer than
// four. This differs from the daily rewards builder, which replaces old content.
TEST(EpisodeBuildersTest, EachBuilderAppendsBehindWhatTheListHolds) {
    EpisodeList list;
    for (const EpisodeTable& t : kEpisodes) t.populate(list);
    ASSERT_EQ(list.size(), 4u);
    // Index 0 must hold episode_1 and index 3 episode_4, so a builder that inserts at the front
    // fails even though the count is right.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->ID(), kEpisodes[i].id);
}

}  // namespace
}  // namespace kvo::zeph::test
