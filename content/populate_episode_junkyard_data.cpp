/*
 * Builds one complete episode record in code and appends it to the caller's list. Plain fields are
 * filled first, then EpisodeContentBuilder works on the same record to add obstacles, win
 * libraries, routes, camera rigs and decoratives. The decode hook runs last, just before the
 * record is handed over. Obstacles, platforms, segments and routes are named by string ID, so a
 * renamed ID has to change wherever it is spelled out.
 */
#include "content/populate_episode_junkyard_data.hpp"

#include "content/episode_content_builder.hpp"
#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = EpisodeContentBuilder;
using L = SegmentLayoutBuilder;

}  // namespace

// Each call makes a new record, so two calls on one list leave two Junkyard entries. If a step
// before push_back throws, the list stays as it was.
void PopulateEpisodeJunkyardData::Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target) {
    auto e = std::make_shared<EpisodeDefinition>();
    e->SetCost(10000);
    e->Type = EpisodeType::JUNKYARD;
    e->TitleKey = "CP_EPISODE_TITLE_KEY_3";
    e->ShortTitleKey = "CP_EPISODE_SHORT_TITLE_KEY_3";
    e->GoalRewardMultiplier = 1;
    e->BossID = "boss_soup_can";
    e->BossNameKey = "CP_EPISODE_BOSS_NAME_KEY_3";
    e->BossHeroImageID = "BossVS_Junkyard_VProc.template";
    // This ID and the ramp ID below must equal what PopulatePlatformData builds from the key
    // "junkyard": "platform_junkyard", then the same with "_ramp" added.
    e->PlatformID = "platform_junkyard";
    e->PlatformRampID = "platform_junkyard_ramp";
    e->EnvironmentAssetLibrary = "LibraryGPEpisodeJunkyardEnvironment";
    e->PromoAssetLibrary = "LibraryGPEpisodeJunkyardPromoUIAssets";
    e->PromoAssetLibraryLookUp = "LibraryGPEpisodeJunkyardPromoUIAssets_VUSpriteLookup.template";
    e->SelectionCardKey = "EpisodeCardLayoutJunkyard_VProc.template";
    e->SkyboxAssetKey = "Skybox_Junkyard.mat";
    e->SkyboxNightmareAssetKey = "Skybox_Junkyard_Nightmare.mat";
    e->MusicAssetKey = "MusicJunkyard.asset";
    e->BatchDecoratives = true;
    B::SetValidObstacles(*e, "obstacle_junkyard_small", "obstacle_junkyard_medium",
                         "obstacle_junkyard_large");
    // The boss ID is spelled out a second time here, so it has to change together with BossID
    // above.
    B::SetGameOverWinLibraries(*e, "LibraryGPEpisodeJunkyardGameOverWinNubboUIAssets",
                               "LibraryGPEpisodeJunkyardGameOverWinGrumoUIAssets",
                               "LibraryGPEpisodeJunkyardGameOverWinVeskaUIAssets", "boss_soup_can",
                               "LibraryGPBossJunkyardSoupCanUIAssets");

    // The closing list holds route IDs added in this method. The street names itself and the
    // tunnel, while the tunnel below names only the street.
    B::AddRoute(*e, "route_junkyard_street", {"segment_junkyard_dirt_ground_straight"},
                {"segment_junkyard_dirt_ground_straight", "segment_junkyard_dirt_ground_bend"},
                {"segment_junkyard_dirt_ground_straight"}, 100, 300,
                {"route_junkyard_street", "route_junkyard_tunnel"});
    B::AddRoute(*e, "route_junkyard_tunnel", {"segment_junkyard_mining_tunnel_straight"},
                {"segment_junkyard_mining_tunnel_straight", "segment_junkyard_mining_tunnel_bend"},
                {"segment_junkyard_mining_tunnel_exit"}, 100, 200, {"route_junkyard_street"});

    // The rows carry no names, so their order alone tells them apart. The sixth and seventh differ
    // only in the height of the last vector, 3.62 against 2.62.
    B::SetCameraRigs(*e, {{
                             {60, 1, {0, 4, 17.5f}, {0, 1.31f, 0}},
                             {80, 0.25f, {0, 2.5f, 10}, {0, 3.62f, 0}},
                             {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
                             {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
                             {80, 2, {0, 5, 12}, {0, 0, 3}},
                             {30, 8, {0, 5, 12}, {0, 3.62f, 0}},
                             {30, 8, {0, 5, 12}, {0, 2.62f, 0}},
                             {45, 2, {0, 5, 12}, {0, 4.62f, 0}},
                             {60, 1, {0, 8, 10}, {0, 4.62f, 0}},
                             {80, 16, {0, 8, 12}, {0, 3.62f, 0}},
                         }});

    B::AddDecoratives(*e, L::Numbered("decorative_junkyard_small_pile_", 1, 4),
                      L::Numbered("Visual_Decorative_Junkyard_SmallPile_", 1, 4));
    B::AddDecoratives(*e, L::Numbered("decorative_junkyard_medium_pile_", 1, 5),
                      L::Numbered("Visual_Decorative_Junkyard_MediumPile_", 1, 5));
    B::AddDecoratives(*e, L::Numbered("decorative_junkyard_large_pile_", 1, 4),
                      L::Numbered("Visual_Decorative_Junkyard_LargePile_", 1, 4));
    B::AddDecoratives(*e, {"decorative_junkyard_small_garbage_pile"},
                      {"Visual_Decorative_Junkyard_SmallGarbagePile"});
    B::AddDecoratives(*e, {"decorative_junkyard_medium_garbage_pile"},
                      {"Visual_Decorative_Junkyard_MediumGarbagePile"});
    B::AddDecoratives(*e, {"decorative_junkyard_large_garbage_pile"},
                      {"Visual_Decorative_Junkyard_LargeGarbagePile"});

    // The record is filled by hand and not decoded from JSON, so the hook has to be called here,
    // once the fields and lists are in place.
    e->HandleAfterJSONDecode();
    target.push_back(e);
}

}  // namespace kvo::zeph
