/*
 * Builds the complete city episode as one record and appends it to the caller's list. Plain fields
 * come first: cost, text keys, boss, platform and asset names. The content builder then adds
 * obstacles, win screen libraries, routes, camera rigs and decoratives to the same record, with
 * the layout builder producing the runs of lettered and numbered ids. The record's own follow-up
 * step runs last, before the episode is handed over.
 */
#include "content/populate_episode_city_data.hpp"

#include "content/episode_content_builder.hpp"
#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = EpisodeContentBuilder;
using L = SegmentLayoutBuilder;

}  // namespace

void PopulateEpisodeCityData::Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target) {
    auto e = std::make_shared<EpisodeDefinition>();
    e->SetCost(5000);
    e->Type = EpisodeType::CITY;
    e->TitleKey = "CP_EPISODE_TITLE_KEY_2";
    e->ShortTitleKey = "CP_EPISODE_SHORT_TITLE_KEY_2";
    e->GoalRewardMultiplier = 1;
    // The same boss id is passed again to SetGameOverWinLibraries below; change both together.
    e->BossID = "boss_taxi_cab";
    e->BossNameKey = "CP_EPISODE_BOSS_NAME_KEY_2";
    e->BossHeroImageID = "BossVS_City_VProc.template";
    e->PlatformID = "platform_city";
    e->PlatformRampID = "platform_city_ramp";
    e->EnvironmentAssetLibrary = "LibraryGPEpisodeCityEnvironment";
    e->PromoAssetLibrary = "LibraryGPEpisodeCityPromoUIAssets";
    e->PromoAssetLibraryLookUp = "LibraryGPEpisodeCityPromoUIAssets_VUSpriteLookup.template";
    e->SelectionCardKey = "EpisodeCardLayoutCity_VProc.template";
    e->SkyboxAssetKey = "Skybox_City.mat";
    e->SkyboxNightmareAssetKey = "Skybox_City_Nightmare.mat";
    e->MusicAssetKey = "MusicCity.asset";
    e->BatchDecoratives = false;
    // Given by size, from small to large. All three are strings, so a swapped pair would compile
    // unnoticed.
    B::SetValidObstacles(*e, "obstacle_city_small", "obstacle_city_medium", "obstacle_city_large");
    // The first three libraries belong to Nubbo, Grumo and Veska in that order, followed by the
    // boss id and the boss's own library.
    B::SetGameOverWinLibraries(
        *e, "LibraryGPEpisodeCityGameOverWinNubboUIAssets", "LibraryGPEpisodeCityGameOverWinGrumoUIAssets",
        "LibraryGPEpisodeCityGameOverWinVeskaUIAssets", "boss_taxi_cab", "LibraryGPBossCityTaxiCabUIAssets");

    // The last list refers to routes by id: the street names itself and the tunnel, while the
    // tunnel names only the street. A renamed route must be changed in these lists too.
    B::AddRoute(*e, "route_city_street", {"segment_city_street_straight"},
                {"segment_city_street_straight", "segment_city_street_bend",
                 "segment_city_street_intersection_straight", "segment_city_street_intersection_bend"},
                {"segment_city_street_straight"}, 100, 300, {"route_city_street", "route_city_tunnel"});
    B::AddRoute(*e, "route_city_tunnel", {"segment_city_tunnel_middle_straight"},
                {"segment_city_tunnel_middle_straight", "segment_city_tunnel_middle_bend"},
                {"segment_city_tunnel_exit"}, 150, 200, {"route_city_street"});

    // Ten rigs, filled by position, so their order matters. Only the fourth gives a fifth value,
    // true; the others leave it at its default.
    B::SetCameraRigs(*e, {{
                             {70, 1, {0, 0.3f, 12}, {0, 4.3f, 0}},
                             {60, 0.25f, {0, 6.5f, 25}, {0, 1.69f, 0}},
                             {80, 1, {0, 2, 15}, {0, 3.62f, 0}},
                             {80, 2, {0, 1, 15}, {0, 3.62f, 0}, true},
                             {80, 2, {0, 8, 23}, {0, 0, 3}},
                             {40, 16, {0, 2, 20}, {1.5f, 1, 0}},
                             {40, 4, {0, 5, 20}, {-4, 1, 0}},
                             {50, 2, {0, 5, 23}, {0, 2.62f, 0}},
                             {60, 1, {0, 8, 20}, {0, 4.62f, 0}},
                             {80, 16, {0, 8, 23}, {0, 3.62f, 0}},
                         }});

    // Ids and visuals are two parallel lists, so both ranges must be equally long: 'a' to 'l' and
    // 'A' to 'L' each span twelve letters. Extending one without the other would leave an id
    // without its visual.
    B::AddDecoratives(*e, L::Lettered("decorative_city_building_ground_floor_", 'a', 'l'),
                      L::Lettered("Visual_Decorative_City_Building_GroundFloor_", 'A', 'L'));
    B::AddDecoratives(*e, L::Lettered("decorative_city_building_store_front_", 'a', 'd'),
                      L::Lettered("Visual_Decorative_City_Building_StoreFront_", 'A', 'D'));
    B::AddDecoratives(*e, L::Lettered("decorative_city_building_second_floor_", 'a', 'n'),
                      L::Lettered("Visual_Decorative_City_Building_SecondFloor_", 'A', 'N'));
    B::AddDecoratives(*e, L::Lettered("decorative_city_building_third_floor_", 'a', 'd'),
                      L::Lettered("Visual_Decorative_City_Building_ThirdFloor_", 'A', 'D'));
    // The numbered props follow the same rule, with 1 to 15 on both sides.
    B::AddDecoratives(*e, L::Numbered("decorative_city_street_prop_", 1, 15),
                      L::Numbered("Visual_Decorative_City_Street_Prop_", 1, 15));
    B::AddDecoratives(*e, {"decorative_city_tunnel_empty"}, {"Visual_Decorative_City_Tunnel_Empty"});
    B::AddDecoratives(*e, L::Numbered("decorative_city_tunnel_prop_", 1, 4),
                      L::Numbered("Visual_Decorative_City_Tunnel_Prop_", 1, 4));

    // Runs after every route, rig and decorative is in place, so it works on the full episode, and
    // before the list receives the record.
    e->HandleAfterJSONDecode();
    target.push_back(e);
}

}  // namespace kvo::zeph
