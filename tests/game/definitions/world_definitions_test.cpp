#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/json/json.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/route_definition.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph {
namespace {

namespace json = platform::codec::json;

TEST(EpisodeDefinitionTest, LooksUpItsRoutesDecorativesAndWinCardArt) {
    auto definition = test::MakeTestGameDefinition();
    const auto& episode = definition->GetEpisodeDefinitionByID("episode_2");
    EXPECT_EQ(episode->Type, EpisodeType::CITY);
    EXPECT_EQ(episode->Cost(), 2500);
    EXPECT_EQ(episode->GetRouteDefinitionByID("route_city_alley"), episode->RouteDefinitions[1]);
    EXPECT_EQ(episode->GetDecorativeDefinitionByID("decorative_city_bin"), episode->DecorativeDefinitions[1]);
    EXPECT_THROW(episode->GetRouteDefinitionByID("route_pirate"), std::out_of_range);
    EXPECT_THROW(episode->GetDecorativeDefinitionByID("decorative_pirate_palm"), std::out_of_range);

    EXPECT_EQ(episode->GetGameOverWinAssetLibraryForCharacter(CharacterType::NUBBO), "LibraryGameOverNubbo");
    EXPECT_EQ(episode->GetGameOverWinAssetLookUpForBoss(BossType::TAXI_CAB), "LibraryGameOverTaxi_Lookup");
    EXPECT_THROW(episode->GetGameOverWinAssetLibraryForCharacter(CharacterType::VESKA), std::out_of_range);
    EXPECT_THROW(episode->GetGameOverWinAssetLookUpForBoss(BossType::INKWELL), std::out_of_range);
}

TEST(EpisodeDefinitionTest, CameraRigsAreMadeByTheConstructorAndReadUnderTheirKeys) {
    auto definition = test::MakeTestGameDefinition();
    const auto& episode = definition->GetEpisodeDefinitionByType(EpisodeType::CITY);
    EXPECT_EQ(episode->CameraRigBossDeathDefinition->TransitionSpeed, 0.5f);
    EXPECT_EQ(episode->CameraRigBossResurrectionPreStartDefinition->VerticalFOV, 35.0f);
    EXPECT_EQ(episode->CameraRigBossResurrectionPreStartDefinition->TransitionSpeed, 1.0f);
    ASSERT_NE(episode->CameraRigBossResurrectionRevivingDefinition, nullptr);
    EXPECT_EQ(episode->CameraRigBossResurrectionRevivingDefinition->TransitionSpeed, 1.0f);
}

TEST(EpisodeDefinitionTest, AnEpisodeWithoutIDKeepsItsType) {
    auto episode = json::decode<EpisodeDefinition>(R"({"TitleKey": "CP_X"})");
    ASSERT_TRUE(episode.ok()) << episode.error().message;
    EXPECT_EQ(episode->Type, EpisodeType::PIRATE);
    EXPECT_EQ(episode->ID(), "episode_1");

    auto library = json::decode<EpisodeDefinition>(R"({"ID": "episode_4"})");
    ASSERT_TRUE(library.ok()) << library.error().message;
    EXPECT_EQ(library->Type, EpisodeType::LIBRARY);
}

TEST(EpisodeDefinitionTest, AFailedHookLeavesTheLookupsAsTheyWere) {
    EpisodeDefinition episode;
    for (const char* id : {"route_a", "route_b"}) {
        auto route = std::make_shared<RouteDefinition>();
        route->ID = id;
        episode.RouteDefinitions.push_back(route);
    }
    episode.HandleAfterJSONDecode();
    auto repeat = std::make_shared<RouteDefinition>();
    repeat->ID = "route_a";
    episode.RouteDefinitions.push_back(repeat);
    // The lookups are not cleared, so a second run fails at the first route already present.
    EXPECT_THROW(episode.HandleAfterJSONDecode(), std::invalid_argument);
    EXPECT_EQ(episode.GetRouteDefinitionByID("route_a"), episode.RouteDefinitions[0]);
    EXPECT_EQ(episode.GetRouteDefinitionByID("route_b"), episode.RouteDefinitions[1]);
}

TEST(RouteDefinitionTest, SegmentSetsFilterCandidatesInOrderWithRepeats) {
    RouteDefinition route;
    route.EntrySegmentIDs = {"a"};
    route.BodySegmentIDs = {"a", "c", "c"};
    route.ExitSegmentIDs = {"z"};
    route.HandleAfterJSONDecode();
    route.HandleAfterJSONDecode();
    EXPECT_EQ(route.BodySegmentIDLookup.size(), 2u);
    EXPECT_TRUE(route.HasEntrySegmentWithID("a"));
    EXPECT_FALSE(route.HasEntrySegmentWithID("z"));
    EXPECT_TRUE(route.HasExitSegmentWithID("z"));
    EXPECT_EQ(RouteDefinition::GetValidNextSegmentsByLookup(route.BodySegmentIDLookup, {"a", "b", "a", "c"}),
              (std::vector<std::string>{"a", "a", "c"}));
    EXPECT_TRUE(RouteDefinition::GetValidNextSegmentsByLookup(route.ExitSegmentIDLookup, {"a", "b"}).empty());
}

TEST(RouteDefinitionTest, DefaultsAndSetsSurviveAJsonRoundTrip) {
    auto route = json::decode<RouteDefinition>(R"({"ID": "r", "EntrySegmentIDs": ["s1", "s2"]})");
    ASSERT_TRUE(route.ok()) << route.error().message;
    EXPECT_EQ(route->MinRouteSectionLength, 10.0f);
    EXPECT_EQ(route->MaxRouteSectionLength, 50.0f);
    EXPECT_EQ(route->MinHorizontalCurvatureDegrees, 1.0f);
    EXPECT_EQ(route->MaxHorizontalCurvatureDegrees, 5.0f);
    EXPECT_EQ(route->MaxVerticalCurvatureDegrees, 3.0f);
    EXPECT_TRUE(route->HasEntrySegmentWithID("s2"));

    auto again = json::decode<RouteDefinition>(json::encode(*route));
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again->EntrySegmentIDLookup, route->EntrySegmentIDLookup);
}

TEST(SegmentDefinitionTest, ReadsItsSlotsAndOffsetsInOrder) {
    auto definition = test::MakeTestGameDefinition();
    const auto& segment = definition->GetSegmentDefinitionByID("segment_city_straight");
    EXPECT_EQ(segment->Type, SegmentType::LINE);
    EXPECT_EQ(segment->ValidHorizontalOffsets, (std::vector<float>{-1.0f, 0.0f, 1.0f}));
    ASSERT_EQ(segment->DecorativeSlots.size(), 2u);
    EXPECT_EQ(segment->DecorativeSlots.begin()->first, "slot_left");
    EXPECT_EQ(segment->DecorativeSlots.at("slot_right")->ValidDecoratives,
              (std::vector<std::string>{"decorative_city_bin"}));
    EXPECT_EQ(definition->GetSegmentDefinitionByID("segment_city_curve")->Type, SegmentType::SPLINE);
}

TEST(StageDefinitionTest, WritesItsStageIDAndReadsItBack) {
    StageDefinition stage;
    stage.Stage = EpisodeStageType::NIGHTMARE_RERUN5;
    const std::string text = json::encode(stage);
    EXPECT_NE(text.find("\"StageID\":\"stage_nightmare5\""), std::string::npos) << text;
    auto again = json::decode<StageDefinition>(text);
    ASSERT_TRUE(again.ok()) << again.error().message;
    EXPECT_EQ(again->Stage, EpisodeStageType::NIGHTMARE_RERUN5);
    EXPECT_EQ(again->ID(), "NIGHTMARE_RERUN5");
}

}  // namespace
}  // namespace kvo::zeph
