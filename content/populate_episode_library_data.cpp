/*
 * Assembles the Library episode as a single record and adds it to the end of the caller's list.
 * The two file-level ID lists feed the route calls, where the same segments or routes are needed
 * more than once. The other values are written straight into the record or passed to
 * EpisodeContentBuilder, and the decode hook closes the work before the record is shared with the
 * list.
 */
#include "content/populate_episode_library_data.hpp"

#include "content/episode_content_builder.hpp"
#include "content/segments/segment_layout_builder.hpp"

namespace kvo::zeph {

namespace {

using B = EpisodeContentBuilder;
using L = SegmentLayoutBuilder;

// Serves as all three segment lists of the tables route, so an ID added here enters each of them.
const B::Ids kTables = {"segment_library_table_lengthwise", "segment_library_table_sideways"};
// Both routes pass this list, so each names itself as well as the other. The IDs must match those
// given to AddRoute below.
const B::Ids kBothRoutes = {"route_library_bookshelf", "route_library_tables"};

}  // namespace

void PopulateEpisodeLibraryData::Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target) {
    auto e = std::make_shared<EpisodeDefinition>();
    e->SetCost(15000);
    e->Type = EpisodeType::LIBRARY;
    e->TitleKey = "CP_EPISODE_TITLE_KEY_4";
    e->ShortTitleKey = "CP_EPISODE_SHORT_TITLE_KEY_4";
    e->GoalRewardMultiplier = 1;
    e->BossID = "boss_inkwell";
    e->BossNameKey = "CP_EPISODE_BOSS_NAME_KEY_4";
    e->BossHeroImageID = "BossVS_Library_VProc.template";
    e->PlatformID = "platform_library";
    e->PlatformRampID = "platform_library_ramp";
    e->EnvironmentAssetLibrary = "LibraryGPEpisodeLibraryEnvironment";
    e->PromoAssetLibrary = "LibraryGPEpisodeLibraryPromoUIAssets";
    e->PromoAssetLibraryLookUp = "LibraryGPEpisodeLibraryPromoUIAssets_VUSpriteLookup.template";
    e->SelectionCardKey = "EpisodeCardLayoutLibrary_VProc.template";
    e->SkyboxAssetKey = "Skybox_Library.mat";
    e->SkyboxNightmareAssetKey = "Skybox_Library_Nightmare.mat";
    e->MusicAssetKey = "MusicLibrary.asset";
    // Off here, while the Junkyard and Pirate records turn it on.
    e->BatchDecoratives = false;
    B::SetValidObstacles(*e, "obstacle_library_small", "obstacle_library_medium", "obstacle_library_large");
    B::SetGameOverWinLibraries(*e, "LibraryGPEpisodeLibraryGameOverWinNubboUIAssets",
                               "LibraryGPEpisodeLibraryGameOverWinGrumoUIAssets",
                               "LibraryGPEpisodeLibraryGameOverWinVeskaUIAssets", "boss_inkwell",
                               "LibraryGPBossLibraryInkwellUIAssets");

    B::AddRoute(*e, "route_library_bookshelf", {"segment_library_bookshelf_bend"},
                {"segment_library_bookshelf_bend"}, {"segment_library_bookshelf_bend"}, 150, 250,
                kBothRoutes);
    B::AddRoute(*e, "route_library_tables", kTables, kTables, kTables, 80, 100, kBothRoutes);

    // Row order matters, as nothing else identifies a rig. The sixth and seventh rows share both
    // vectors and differ only in their first number, 40 against 30.
    B::SetCameraRigs(*e, {{
                             {90, 1, {0, 0.5f, 3.5f}, {0, 2.5f, 0}},
                             {90, 0.25f, {0, 10, 6}, {0, 4.2f, 0}},
                             {80, 1, {0, 2, 10}, {0, 3.62f, 0}},
                             {80, 2, {0, 1, 10}, {0, 3.62f, 0}, true},
                             {90, 4, {0, 8, 8}, {0, 2.62f, 0}},
                             {40, 4, {0, 8, 8}, {-4.5f, 1, 0}},
                             {30, 4, {0, 8, 8}, {-4.5f, 1, 0}},
                             {60, 2, {0, 8, 12}, {0, 1, 0}},
                             {60, 1, {0, 10, 12}, {0, 4.62f, 0}},
                             {80, 16, {0, 10, 15}, {0, 3.62f, 0}},
                         }});

    B::AddDecoratives(*e, L::Numbered("decorative_library_bookshelf_asset_pile_", 1, 5),
                      L::Numbered("Visual_Decorative_Library_BookShelf_AssetPile_", 1, 5));
    B::AddDecoratives(*e, L::Numbered("decorative_library_table_asset_pile_", 1, 11),
                      L::Numbered("Visual_Decorative_Library_Table_AssetPile_", 1, 11));
    // IDs use lower-case letters and visual names upper-case ones, so the two ranges differ in
    // case but must cover the same letters.
    B::AddDecoratives(*e, L::Lettered("decorative_library_table_chair_", 'a', 'b'),
                      L::Lettered("Visual_Decorative_Library_Table_Chair_", 'A', 'B'));

    // Has to follow the last AddDecoratives call, so that the hook sees the finished record.
    e->HandleAfterJSONDecode();
    // The list takes its own shared reference, so the record outlives the local pointer.
    target.push_back(e);
}

}  // namespace kvo::zeph
