/*
 * Creates the Pirate episode record and appends it to the caller's list. Two parallel lists of
 * ship-part endings supply the decoratives of both ship kinds, and the remaining content is given
 * as literals. As the routes, rigs and decoratives are all added to the one record, it is complete
 * by the time the decode hook runs and the list receives it.
 */
#include "content/populate_episode_pirate_data.hpp"

#include "content/episode_content_builder.hpp"
#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = EpisodeContentBuilder;
using L = SegmentLayoutBuilder;

// Runs in step with kShipTemplateEndings: the entry at index 3 is "hull_a" here and "Hull_A"
// there. Both lists hold twelve endings, four parts for each of the letters a, b and c, so add,
// remove or reorder entries in both at once.
const B::Ids kShipIDEndings = {"front_a", "middle_a", "back_a",  "hull_a",   "front_b", "middle_b",
                               "back_b",  "hull_b",   "front_c", "middle_c", "back_c",  "hull_c"};
const B::Ids kShipTemplateEndings = {"Front_A", "Middle_A", "Back_A",  "Hull_A",   "Front_B", "Middle_B",
                                     "Back_B",  "Hull_B",   "Front_C", "Middle_C", "Back_C",  "Hull_C"};

}  // namespace

void PopulateEpisodePirateData::Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target) {
    auto e = std::make_shared<EpisodeDefinition>();
    // SetCost is not called for this episode, so the cost stays as the constructor leaves it.
    e->Type = EpisodeType::PIRATE;
    e->TitleKey = "CP_EPISODE_TITLE_KEY_1";
    e->ShortTitleKey = "CP_EPISODE_SHORT_TITLE_KEY_1";
    e->GoalRewardMultiplier = 1;
    e->BossID = "boss_treasure_chest";
    e->BossNameKey = "CP_EPISODE_BOSS_NAME_KEY_1";
    e->BossHeroImageID = "BossVS_Pirate_VProc.template";
    e->PlatformID = "platform_pirate";
    e->PlatformRampID = "platform_pirate_ramp";
    e->EnvironmentAssetLibrary = "LibraryGPEpisodePirateEnvironment";
    e->PromoAssetLibrary = "LibraryGPEpisodePiratePromoUIAssets";
    e->PromoAssetLibraryLookUp = "LibraryGPEpisodePiratePromoUIAssets_VUSpriteLookup.template";
    e->SelectionCardKey = "EpisodeCardLayoutPirate_VProc.template";
    e->SkyboxAssetKey = "Skybox_Pirate.mat";
    e->SkyboxNightmareAssetKey = "Skybox_Pirate_Nightmare.mat";
    e->MusicAssetKey = "MusicPirate.asset";
    e->BatchDecoratives = true;
    B::SetValidObstacles(*e, "obstacle_pirate_small", "obstacle_pirate_medium", "obstacle_pirate_large");
    B::SetGameOverWinLibraries(*e, "LibraryGPEpisodePirateGameOverWinNubboUIAssets",
                               "LibraryGPEpisodePirateGameOverWinGrumoUIAssets",
                               "LibraryGPEpisodePirateGameOverWinVeskaUIAssets", "boss_treasure_chest",
                               "LibraryGPBossPirateTreasureChestUIAssets");

    // The beach route names only the ship route in its closing list, and the ship route names only
    // the beach. Neither lists itself.
    B::AddRoute(*e, "route_pirate_beach", {"segment_pirate_beach_entry"},
                {"segment_pirate_beach_body_a", "segment_pirate_beach_body_b"}, {"segment_pirate_beach_exit"},
                50, 250, {"route_pirate_ship"});
    B::AddRoute(*e, "route_pirate_ship", {"segment_pirate_bridge"},
                {"segment_pirate_thick_ship", "segment_pirate_bridge", "segment_pirate_thin_ship"},
                {"segment_pirate_bridge"}, 100, 400, {"route_pirate_beach"});

    // Rigs are told apart by position in this table. Rows six and seven look from the same point
    // with equal numbers, but their last vectors lie on opposite sides, at x -5 and 2.5.
    B::SetCameraRigs(*e, {{
                             {60, 1, {0, 0.28f, 11.08f}, {0, 0.28f, 0}},
                             {80, 0.25f, {0, 1, 12}, {0, 3.62f, 0}},
                             {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
                             {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
                             {80, 2, {0, 5, 15}, {0, 0, 3}},
                             {30, 16, {0, 5, 15}, {-5, 1, 0}},
                             {30, 16, {0, 5, 15}, {2.5f, 1, 0}},
                             {45, 1.5f, {0, 5, 15}, {0, 2.62f, 0}},
                             {60, 1, {0, 10, 12}, {0, 4.62f, 0}},
                             {80, 16, {0, 10, 15}, {0, 3.62f, 0}},
                         }});

    // The thin and thick ships share the ending lists, so a new ending needs a visual for both
    // kinds.
    B::AddDecoratives(*e, B::Suffixed("decorative_pirate_thin_ship_", kShipIDEndings),
                      B::Suffixed("Visual_Decorative_Pirate_Thin_Ship_", kShipTemplateEndings));
    B::AddDecoratives(*e, B::Suffixed("decorative_pirate_thick_ship_", kShipIDEndings),
                      B::Suffixed("Visual_Decorative_Pirate_Thick_Ship_", kShipTemplateEndings));
    B::AddDecoratives(*e, L::Numbered("decorative_pirate_small_asset_pile_", 1, 10),
                      L::Numbered("Visual_Decorative_Pirate_Small_Pile_", 1, 10));
    // The ID numbers run ten ahead of the visual numbers: 11 stands beside 1 and 17 beside 7. Both
    // ranges span the same distance, which keeps the two lists equally long.
    B::AddDecoratives(*e, L::Numbered("decorative_beach_small_asset_pile_", 11, 17),
                      L::Numbered("Visual_Decorative_Beach_Small_Pile_", 1, 7));
    B::AddDecoratives(*e, L::Numbered("decorative_beach_medium_asset_pile_", 1, 7),
                      L::Numbered("Visual_Decorative_Beach_Medium_Pile_", 1, 7));

    // Called by hand because no JSON decoding takes place, and placed after the last change to the
    // record.
    e->HandleAfterJSONDecode();
    target.push_back(e);
}

}  // namespace kvo::zeph
