#pragma once
// The root of the game's content: every list of records, the global tuning records, and one id
// lookup per list, built once by the after-decode hook.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/beam_weapon_definition.hpp"
#include "run/definitions/bomb_definition.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_skin_definition.hpp"
#include "run/definitions/collectable_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/danger_definition.hpp"
#include "run/definitions/detail/lookup.hpp"
#include "run/definitions/effect_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_actor_definition.hpp"
#include "run/definitions/goal_data_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/definitions/obstacle_definition.hpp"
#include "run/definitions/pickup_definition.hpp"
#include "run/definitions/platform_definition.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/definitions/projectile_weapon_definition.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/definitions/skin_data_definition.hpp"
#include "run/definitions/spawn_definition.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/definitions/xp_definition.hpp"

namespace kvo::zeph {

class GameDefinition : public velmo::VAbstractDataVO {
public:
    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;

    // An empty CosmeticsDefinition; the other single records stay null until the content sets them.
    GameDefinition();

    std::shared_ptr<InitialSetupDefinition> InitialSetup;
    std::shared_ptr<kvo::zeph::SpawnDefinition> SpawnDefinition;
    std::shared_ptr<kvo::zeph::XPDefinition> XPDefinition;
    std::shared_ptr<kvo::zeph::SkinDataDefinition> SkinDataDefinition;
    std::shared_ptr<kvo::zeph::GoalDataDefinition> GoalDataDefinition;
    std::shared_ptr<kvo::zeph::CosmeticsDefinition> CosmeticsDefinition;
    std::shared_ptr<kvo::zeph::BombDefinition> BombDefinition;
    List<BossDefinition> BossDefinitions;
    List<CharacterDefinition> CharacterDefinitions;
    List<CharacterSkinDefinition> CharacterSkinDefinitions;
    List<EpisodeDefinition> EpisodeDefinitions;
    List<StageDefinition> StageDefinitions;
    List<AbilityDefinition> AbilityDefinitions;
    List<ObstacleDefinition> ObstacleDefinitions;
    List<PlatformDefinition> PlatformDefinitions;
    List<DangerDefinition> DangerDefinitions;
    List<SegmentDefinition> SegmentDefinitions;
    // Currency, health, energy and collectable-unlock pickups.
    List<PickupDefinition> PickupCollectableDefinitions;
    List<CollectableDefinition> CollectableDefinitions;
    // Weapon pickups; an id may also be a collectable pickup's.
    List<PickupDefinition> PickupWeaponDefinitions;
    List<WeaponDefinition> WeaponDefinitions;
    List<EffectDefinition> EffectDefinitions;
    List<GameActorDefinition> GameActorDefinitions;
    List<BeamWeaponDefinition> BeamWeaponDefinitions;
    List<ProjectileWeaponDefinition> ProjectileWeaponDefinitions;
    List<ProjectileDefinition> ProjectileDefinitions;
    List<MinionDefinition> MinionDefinitions;

    // Builds the twenty lookups from the lists, in list order, and checks that every id the
    // records name exists. A missing, repeated or unknown id fails with the list, the index and
    // the field, and then no lookup changes. The lookups are not cleared first, so a second call
    // fails at the first record.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    // Each returns the record of its lookup under the id; an id that is not present fails
    // (std::out_of_range).
    const std::shared_ptr<BossDefinition>& GetBossDefinitionByID(const std::string& bossID) const;
    const std::shared_ptr<CharacterDefinition>& GetCharacterDefinitionByID(
        const std::string& characterID) const;
    const std::shared_ptr<CharacterSkinDefinition>& GetCharacterSkinDefinitionByID(
        const std::string& characterSkinID) const;
    const std::shared_ptr<EpisodeDefinition>& GetEpisodeDefinitionByID(const std::string& episodeID) const;
    // The key is the stage's member name ("STAGE_1", "NIGHTMARE_RERUN2"), not its "stage_..." id.
    const std::shared_ptr<StageDefinition>& GetStageDefinitionByID(const std::string& stageID) const;
    // The key is the ability's member name ("MAGNET").
    const std::shared_ptr<AbilityDefinition>& GetAbilityDefinitionByID(const std::string& abilityID) const;
    const std::shared_ptr<ObstacleDefinition>& GetObstacleDefinitionByID(const std::string& obstacleID) const;
    const std::shared_ptr<PlatformDefinition>& GetPlatformDefinitionByID(const std::string& platformID) const;
    const std::shared_ptr<DangerDefinition>& GetDangerDefinitionByID(const std::string& dangerID) const;
    const std::shared_ptr<SegmentDefinition>& GetSegmentDefinitionByID(const std::string& segmentID) const;
    const std::shared_ptr<PickupDefinition>& GetPickupCollectableDefinitionByID(
        const std::string& pickupID) const;
    const std::shared_ptr<PickupDefinition>& GetPickupWeaponDefinitionByID(const std::string& pickupID) const;
    const std::shared_ptr<kvo::zeph::CollectableDefinition>& GetCollectableDefinitionByID(
        const std::string& collectableID) const;
    const std::shared_ptr<WeaponDefinition>& GetWeaponDefinitionByID(const std::string& weaponID) const;
    const std::shared_ptr<EffectDefinition>& GetEffectDefinitionByID(const std::string& effectID) const;
    const std::shared_ptr<BeamWeaponDefinition>& GetBeamWeaponDefinitionByID(
        const std::string& beamWeaponID) const;
    const std::shared_ptr<ProjectileWeaponDefinition>& GetProjectileWeaponDefinitionByID(
        const std::string& projectileWeaponID) const;
    const std::shared_ptr<ProjectileDefinition>& GetProjectileDefinitionByID(
        const std::string& projectileID) const;
    const std::shared_ptr<MinionDefinition>& GetMinionDefinitionByID(const std::string& minionID) const;

    // The game actor under "game_actor".
    const std::shared_ptr<GameActorDefinition>& GetGameActorDefinition() const;

    const std::shared_ptr<CharacterDefinition>& GetCharacterDefinitionByType(CharacterType type) const;
    const std::shared_ptr<EpisodeDefinition>& GetEpisodeDefinitionByType(EpisodeType type) const;
    const std::shared_ptr<StageDefinition>& GetStageDefinitionByType(EpisodeStageType stage) const;
    const std::shared_ptr<AbilityDefinition>& GetAbilityDefinitionByType(AbilityType type) const;

    // True for an empty id (no skin chosen), otherwise whether the skin lookup holds it; never fails.
    bool SkinExists(const std::string& characterSkinID) const;

    static void describe(platform::codec::json::Schema<GameDefinition>& s);

private:
    detail::IdLookup<BossDefinition> m_BossDefinitionLookup;
    detail::IdLookup<CharacterDefinition> m_CharacterDefinitionLookup;
    detail::IdLookup<CharacterSkinDefinition> m_CharacterSkinDefinitionLookup;
    detail::IdLookup<EpisodeDefinition> m_EpisodeDefinitionLookup;
    detail::IdLookup<StageDefinition> m_StageDefinitionLookup;
    detail::IdLookup<AbilityDefinition> m_AbilityDefinitionLookup;
    detail::IdLookup<ObstacleDefinition> m_ObstacleDefinitionLookup;
    detail::IdLookup<PlatformDefinition> m_PlatformDefinitionLookup;
    detail::IdLookup<DangerDefinition> m_DangerDefinitionLookup;
    detail::IdLookup<SegmentDefinition> m_SegmentDefinitionLookup;
    detail::IdLookup<PickupDefinition> m_PickupCollectableDefinitionLookup;
    detail::IdLookup<kvo::zeph::CollectableDefinition> m_CollectableDefinitionLookup;
    detail::IdLookup<PickupDefinition> m_PickupWeaponDefinitionLookup;
    detail::IdLookup<WeaponDefinition> m_WeaponDefinitionLookup;
    detail::IdLookup<EffectDefinition> m_EffectDefinitionLookup;
    detail::IdLookup<GameActorDefinition> m_GameActorDefinitionLookup;
    detail::IdLookup<BeamWeaponDefinition> m_BeamWeaponDefinitionLookup;
    detail::IdLookup<ProjectileWeaponDefinition> m_ProjectileWeaponDefinitionLookup;
    detail::IdLookup<ProjectileDefinition> m_ProjectileDefinitionLookup;
    detail::IdLookup<MinionDefinition> m_MinionDefinitionLookup;
};

}  // namespace kvo::zeph
