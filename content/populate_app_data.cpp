#include "content/populate_app_data.hpp"

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "content/bosses/populate_boss_city_data.hpp"
#include "content/bosses/populate_boss_junkyard_data.hpp"
#include "content/bosses/populate_boss_library_data.hpp"
#include "content/bosses/populate_boss_pirate_data.hpp"
#include "content/populate_abilities_data.hpp"
#include "content/populate_ads_data.hpp"
#include "content/populate_banner_data.hpp"
#include "content/populate_beam_weapons_data.hpp"
#include "content/populate_boss_minion_data.hpp"
#include "content/populate_character_data.hpp"
#include "content/populate_character_skin_data.hpp"
#include "content/populate_collectable_data.hpp"
#include "content/populate_cosmetics_data.hpp"
#include "content/populate_credits_data.hpp"
#include "content/populate_daily_rewards_data.hpp"
#include "content/populate_danger_data.hpp"
#include "content/populate_episode_city_data.hpp"
#include "content/populate_episode_junkyard_data.hpp"
#include "content/populate_episode_library_data.hpp"
#include "content/populate_episode_pirate_data.hpp"
#include "content/populate_game_actor_data.hpp"
#include "content/populate_goal_data.hpp"
#include "content/populate_initial_setup_data.hpp"
#include "content/populate_obstacles_data.hpp"
#include "content/populate_pickup_collectables_data.hpp"
#include "content/populate_pickup_weapons_data.hpp"
#include "content/populate_platform_data.hpp"
#include "content/populate_projectile_data.hpp"
#include "content/populate_projectile_weapons_data.hpp"
#include "content/populate_skin_data.hpp"
#include "content/populate_spawn_data.hpp"
#include "content/populate_spawn_pattern_data.hpp"
#include "content/populate_stage_data.hpp"
#include "content/populate_store_data.hpp"
#include "content/populate_timer_data.hpp"
#include "content/populate_visual_effects_data.hpp"
#include "content/populate_weapons_data.hpp"
#include "content/populate_xp_data.hpp"
#include "content/segments/populate_segments_city_data.hpp"
#include "content/segments/populate_segments_junkyard_data.hpp"
#include "content/segments/populate_segments_library_data.hpp"
#include "content/segments/populate_segments_pirate_data.hpp"
#include "run/definitions/ads_definition.hpp"
#include "run/definitions/daily_rewards_definition.hpp"
#include "ui/menu/credits_data.hpp"
#include "ui/store/store_data.hpp"

namespace kvo::zeph {

namespace {

// The libraries the start-up wipes from the device cache, in order.
const char* const kCacheClearMainBundles[] = {
    "LibraryAbilityIconsUIAssets",
    "LibraryAudioCommon",
    "LibraryGameOverUIAssets",
    "LibraryGameViewUIAssets",
    "LibraryGenericDialogSpritesAssets",
    "LibraryGoalsUIAssets",
    "LibraryGoldMaterial",
    "LibraryGPAudio",
    "LibraryGPBossCityTaxiCab",
    "LibraryGPBossCityTaxiCabUIAssets",
    "LibraryGPBossJunkyardSoupCan",
    "LibraryGPBossJunkyardSoupCanUIAssets",
    "LibraryGPBossLibraryInkwell",
    "LibraryGPBossLibraryInkwellUIAssets",
    "LibraryGPBossPirateTreasureChest",
    "LibraryGPBossPirateTreasureChestUIAssets",
    "LibraryGPCharacterVeska",
    "LibraryGPCharacterVeskaSkinBonus1",
    "LibraryGPCharacterVeskaSkinBonus2",
    "LibraryGPCharacterVeskaSkinBonus3",
    "LibraryGPCharacterVeskaSkinBonus4",
    "LibraryGPCharacterVeskaSkinEpisode1",
    "LibraryGPCharacterVeskaSkinEpisode2",
    "LibraryGPCharacterVeskaSkinEpisode3",
    "LibraryGPCharacterVeskaSkinEpisode4",
    "LibraryGPCharacterVeskaUIAssets",
    "LibraryGPCharacterNubbo",
    "LibraryGPCharacterNubboSkinBonus1",
    "LibraryGPCharacterNubboSkinBonus2",
    "LibraryGPCharacterNubboSkinBonus3",
    "LibraryGPCharacterNubboSkinBonus4",
    "LibraryGPCharacterNubboSkinInk",
    "LibraryGPCharacterNubboSkinEpisode1",
    "LibraryGPCharacterNubboSkinEpisode2",
    "LibraryGPCharacterNubboSkinEpisode3",
    "LibraryGPCharacterNubboSkinEpisode4",
    "LibraryGPCharacterNubboUIAssets",
    "LibraryGPCharacterGrumo",
    "LibraryGPCharacterGrumoSkinBonus1",
    "LibraryGPCharacterGrumoSkinBonus2",
    "LibraryGPCharacterGrumoSkinBonus3",
    "LibraryGPCharacterGrumoSkinBonus4",
    "LibraryGPCharacterGrumoSkinEpisode1",
    "LibraryGPCharacterGrumoSkinEpisode2",
    "LibraryGPCharacterGrumoSkinEpisode3",
    "LibraryGPCharacterGrumoSkinEpisode4",
    "LibraryGPCharacterGrumoUIAssets",
    "LibraryGPCommon",
    "LibraryGPCommonUIAssets",
    "LibraryGPEpisodeCityEnvironment",
    "LibraryGPEpisodeCityGameOverWinVeskaUIAssets",
    "LibraryGPEpisodeCityGameOverWinNubboUIAssets",
    "LibraryGPEpisodeCityGameOverWinGrumoUIAssets",
    "LibraryGPEpisodeCityPromoUIAssets",
    "LibraryGPEpisodeJunkyardEnvironment",
    "LibraryGPEpisodeJunkyardGameOverWinVeskaUIAssets",
    "LibraryGPEpisodeJunkyardGameOverWinNubboUIAssets",
    "LibraryGPEpisodeJunkyardGameOverWinGrumoUIAssets",
    "LibraryGPEpisodeJunkyardPromoUIAssets",
    "LibraryGPEpisodeLibraryEnvironment",
    "LibraryGPEpisodeLibraryGameOverWinVeskaUIAssets",
    "LibraryGPEpisodeLibraryGameOverWinNubboUIAssets",
    "LibraryGPEpisodeLibraryGameOverWinGrumoUIAssets",
    "LibraryGPEpisodeLibraryPromoUIAssets",
    "LibraryGPEpisodePirateEnvironment",
    "LibraryGPEpisodePirateGameOverWinVeskaUIAssets",
    "LibraryGPEpisodePirateGameOverWinNubboUIAssets",
    "LibraryGPEpisodePirateGameOverWinGrumoUIAssets",
    "LibraryGPEpisodePiratePromoUIAssets",
    "LibraryGPMinionCommon",
    "LibraryGPWeaponAnvil",
    "LibraryGPWeaponAxe",
    "LibraryGPWeaponBrick",
    "LibraryGPWeaponCarRim",
    "LibraryGPWeaponCrowbar",
    "LibraryGPWeaponExplosiveBarrel",
    "LibraryGPWeaponFireHydrant",
    "LibraryGPWeaponFirePoker",
    "LibraryGPWeaponGlobe",
    "LibraryGPWeaponRumBottle",
    "LibraryGPWeaponSkull",
    "LibraryGPWeaponSwitchblade",
    "LibraryGPWeaponSword",
    "LibraryGPWeaponToaster",
    "LibraryGPWeaponWrench",
    "LibraryGPWeaponPumpkin",
    "LibraryGPWeaponButcherKnife",
    "LibraryGPWeaponCauldron",
    "LibraryMetaGameUIAssets",
    "LibraryStoreIconsUIAssets",
    "LibraryTutorialUIAssets",
    "LibraryTamble",
};

std::string JoinedCacheClearMainBundles() {
    std::string joined;
    for (const char* key : kCacheClearMainBundles) {
        if (!joined.empty()) joined += ',';
        joined += key;
    }
    return joined;
}

std::shared_ptr<ConfigData> BuiltInConfig() {
    auto config = std::make_shared<ConfigData>();
    // The iOS store page stays unset.
    config->SetAppStoreURL(PopulateAppData::APP_STORE_URL);
    config->GameWebsiteURL = PopulateAppData::GAME_WEBSITE_URL;
    config->DeleteAccountURL = PopulateAppData::DELETE_ACCOUNT_URL;
    config->CrossPromoIntervalDays = 2;
    config->LoginUpsellFrequencyByWins = 10;
    config->LoginUpsellFrequenceByReturns = 7;
    config->CrossPromoKillSwitch = true;
    return config;
}

std::shared_ptr<LaunchData> BuiltInLaunch() {
    auto launch = std::make_shared<LaunchData>();
    launch->AggregateLibrariesVO = std::make_shared<velmo::AggregateLibrariesVO>();
    launch->RequiredAppVersion = "0.1.0";
    launch->RecommendedAppVersion = "0.1.0";
    launch->CacheClearMainBundles = JoinedCacheClearMainBundles();
    launch->PrivacyPolicyURL = PopulateAppData::PRIVACY_POLICY_URL;
    launch->TOSURL = PopulateAppData::TOS_URL;
    return launch;
}

template <typename T>
std::shared_ptr<T> Fresh(std::shared_ptr<T>& field) {
    field = std::make_shared<T>();
    return field;
}

// The content model's builders in their fixed order; the id lookups and the reference check
// come last.
void PopulateGameDefinition(GameDefinition& g) {
    PopulateInitialSetupData::Populate(*Fresh(g.InitialSetup));
    g.InitialSetup->HandleAfterJSONDecode();
    PopulateSpawnData::Populate(*Fresh(g.SpawnDefinition));
    PopulateSpawnPatternData::Init(*g.InitialSetup);
    PopulateSpawnPatternData::Populate(*g.SpawnDefinition);
    PopulateXPData::Populate(*Fresh(g.XPDefinition));
    g.XPDefinition->HandleAfterJSONDecode();
    PopulateSkinData::Populate(*Fresh(g.SkinDataDefinition));
    PopulateGoalData::Populate(*Fresh(g.GoalDataDefinition));
    PopulateCosmeticsData::Populate(*Fresh(g.CosmeticsDefinition));

    auto bomb = std::make_shared<BombDefinition>();
    bomb->ID = "ID_BOMB";
    bomb->VisualTemplateID = "Visual_Bomb.template";
    g.BombDefinition = bomb;

    PopulateBeamWeaponsData::Populate(g.BeamWeaponDefinitions);
    PopulateProjectileWeaponsData::Populate(g.ProjectileWeaponDefinitions);
    PopulateProjectileData::Populate(g.ProjectileDefinitions);
    PopulatePickupCollectablesData::Populate(g.PickupCollectableDefinitions);
    PopulatePickupWeaponsData::Populate(g.PickupWeaponDefinitions);
    PopulateCollectableData::Populate(g.CollectableDefinitions);
    PopulateWeaponsData::Populate(g.WeaponDefinitions);
    PopulateVisualEffectsData::Populate(g.EffectDefinitions);
    PopulateGameActorData::Populate(g.GameActorDefinitions);
    PopulateBossPirateData::Populate(g.BossDefinitions);
    PopulateBossCityData::Populate(g.BossDefinitions);
    PopulateBossJunkyardData::Populate(g.BossDefinitions);
    PopulateBossLibraryData::Populate(g.BossDefinitions);
    PopulateBossMinionData::Populate(g.MinionDefinitions);
    PopulateCharacterData::Populate(g.CharacterDefinitions);
    PopulateCharacterSkinData::Populate(g.CharacterSkinDefinitions);
    PopulateAbilitiesData::Populate(g.AbilityDefinitions);
    PopulateObstaclesData::Populate(g.ObstacleDefinitions);
    PopulatePlatformData::Populate(g.PlatformDefinitions);
    PopulateDangerData::Populate(g.DangerDefinitions);
    PopulateSegmentsPirateData::Populate(g.SegmentDefinitions);
    PopulateSegmentsCityData::Populate(g.SegmentDefinitions);
    PopulateSegmentsJunkyardData::Populate(g.SegmentDefinitions);
    PopulateSegmentsLibraryData::Populate(g.SegmentDefinitions);
    PopulateEpisodePirateData::Populate(g.EpisodeDefinitions);
    PopulateEpisodeCityData::Populate(g.EpisodeDefinitions);
    PopulateEpisodeJunkyardData::Populate(g.EpisodeDefinitions);
    PopulateEpisodeLibraryData::Populate(g.EpisodeDefinitions);
    PopulateStageData::Populate(g.StageDefinitions);

    g.HandleAfterJSONDecode();
}

}  // namespace

void PopulateAppData::Populate(AppData& target) {
    target.Config = BuiltInConfig();
    target.Copy.emplace();
    target.Launch = BuiltInLaunch();
    target.Timers.emplace();
    PopulateTimerData::Populate(*target.Timers);
    target.Banners.emplace();
    PopulateBannerData::Populate(*target.Banners);
    PopulateStoreData::Populate(*Fresh(target.Store));
    PopulateCreditsData::Populate(*Fresh(target.Credits));
    PopulateDailyRewardsData::Populate(*Fresh(target.DailyRewards));
    PopulateAdsData::Populate(*Fresh(target.Ads));
    PopulateGameDefinition(*Fresh(target.GameDefinition));
}

}  // namespace kvo::zeph
