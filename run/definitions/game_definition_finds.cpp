// GameDefinition apart from its member codecs: construction and the finds by id and by type.
#include "run/constants/ability_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/game_actor_constants.hpp"
#include "run/definitions/detail/lookup.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

GameDefinition::GameDefinition() : CosmeticsDefinition(std::make_shared<kvo::zeph::CosmeticsDefinition>()) {}

const std::shared_ptr<BossDefinition>& GameDefinition::GetBossDefinitionByID(
    const std::string& bossID) const {
    return detail::FindOrThrow(m_BossDefinitionLookup, bossID, "m_BossDefinitionLookup");
}

const std::shared_ptr<CharacterDefinition>& GameDefinition::GetCharacterDefinitionByID(
    const std::string& characterID) const {
    return detail::FindOrThrow(m_CharacterDefinitionLookup, characterID, "m_CharacterDefinitionLookup");
}

const std::shared_ptr<CharacterSkinDefinition>& GameDefinition::GetCharacterSkinDefinitionByID(
    const std::string& characterSkinID) const {
    return detail::FindOrThrow(m_CharacterSkinDefinitionLookup, characterSkinID,
                               "m_CharacterSkinDefinitionLookup");
}

const std::shared_ptr<EpisodeDefinition>& GameDefinition::GetEpisodeDefinitionByID(
    const std::string& episodeID) const {
    return detail::FindOrThrow(m_EpisodeDefinitionLookup, episodeID, "m_EpisodeDefinitionLookup");
}

const std::shared_ptr<StageDefinition>& GameDefinition::GetStageDefinitionByID(
    const std::string& stageID) const {
    return detail::FindOrThrow(m_StageDefinitionLookup, stageID, "m_StageDefinitionLookup");
}

const std::shared_ptr<AbilityDefinition>& GameDefinition::GetAbilityDefinitionByID(
    const std::string& abilityID) const {
    return detail::FindOrThrow(m_AbilityDefinitionLookup, abilityID, "m_AbilityDefinitionLookup");
}

const std::shared_ptr<ObstacleDefinition>& GameDefinition::GetObstacleDefinitionByID(
    const std::string& obstacleID) const {
    return detail::FindOrThrow(m_ObstacleDefinitionLookup, obstacleID, "m_ObstacleDefinitionLookup");
}

const std::shared_ptr<PlatformDefinition>& GameDefinition::GetPlatformDefinitionByID(
    const std::string& platformID) const {
    return detail::FindOrThrow(m_PlatformDefinitionLookup, platformID, "m_PlatformDefinitionLookup");
}

const std::shared_ptr<DangerDefinition>& GameDefinition::GetDangerDefinitionByID(
    const std::string& dangerID) const {
    return detail::FindOrThrow(m_DangerDefinitionLookup, dangerID, "m_DangerDefinitionLookup");
}

const std::shared_ptr<SegmentDefinition>& GameDefinition::GetSegmentDefinitionByID(
    const std::string& segmentID) const {
    return detail::FindOrThrow(m_SegmentDefinitionLookup, segmentID, "m_SegmentDefinitionLookup");
}

const std::shared_ptr<PickupDefinition>& GameDefinition::GetPickupCollectableDefinitionByID(
    const std::string& pickupID) const {
    return detail::FindOrThrow(m_PickupCollectableDefinitionLookup, pickupID,
                               "m_PickupCollectableDefinitionLookup");
}

const std::shared_ptr<PickupDefinition>& GameDefinition::GetPickupWeaponDefinitionByID(
    const std::string& pickupID) const {
    return detail::FindOrThrow(m_PickupWeaponDefinitionLookup, pickupID, "m_PickupWeaponDefinitionLookup");
}

const std::shared_ptr<kvo::zeph::CollectableDefinition>& GameDefinition::GetCollectableDefinitionByID(
    const std::string& collectableID) const {
    return detail::FindOrThrow(m_CollectableDefinitionLookup, collectableID, "m_CollectableDefinitionLookup");
}

const std::shared_ptr<WeaponDefinition>& GameDefinition::GetWeaponDefinitionByID(
    const std::string& weaponID) const {
    return detail::FindOrThrow(m_WeaponDefinitionLookup, weaponID, "m_WeaponDefinitionLookup");
}

const std::shared_ptr<EffectDefinition>& GameDefinition::GetEffectDefinitionByID(
    const std::string& effectID) const {
    return detail::FindOrThrow(m_EffectDefinitionLookup, effectID, "m_EffectDefinitionLookup");
}

const std::shared_ptr<BeamWeaponDefinition>& GameDefinition::GetBeamWeaponDefinitionByID(
    const std::string& beamWeaponID) const {
    return detail::FindOrThrow(m_BeamWeaponDefinitionLookup, beamWeaponID, "m_BeamWeaponDefinitionLookup");
}

const std::shared_ptr<ProjectileWeaponDefinition>& GameDefinition::GetProjectileWeaponDefinitionByID(
    const std::string& projectileWeaponID) const {
    return detail::FindOrThrow(m_ProjectileWeaponDefinitionLookup, projectileWeaponID,
                               "m_ProjectileWeaponDefinitionLookup");
}

const std::shared_ptr<ProjectileDefinition>& GameDefinition::GetProjectileDefinitionByID(
    const std::string& projectileID) const {
    return detail::FindOrThrow(m_ProjectileDefinitionLookup, projectileID, "m_ProjectileDefinitionLookup");
}

const std::shared_ptr<MinionDefinition>& GameDefinition::GetMinionDefinitionByID(
    const std::string& minionID) const {
    return detail::FindOrThrow(m_MinionDefinitionLookup, minionID, "m_MinionDefinitionLookup");
}

const std::shared_ptr<GameActorDefinition>& GameDefinition::GetGameActorDefinition() const {
    return detail::FindOrThrow(m_GameActorDefinitionLookup, GameActorConstants::ID_GAME_ACTOR,
                               "m_GameActorDefinitionLookup");
}

const std::shared_ptr<CharacterDefinition>& GameDefinition::GetCharacterDefinitionByType(
    CharacterType type) const {
    return GetCharacterDefinitionByID(CharacterConstants::GetIDForType(type));
}

const std::shared_ptr<EpisodeDefinition>& GameDefinition::GetEpisodeDefinitionByType(EpisodeType type) const {
    return GetEpisodeDefinitionByID(EpisodeConstants::GetIDForType(type));
}

const std::shared_ptr<StageDefinition>& GameDefinition::GetStageDefinitionByType(
    EpisodeStageType stage) const {
    return GetStageDefinitionByID(StageDefinition::GetIDForStage(stage));
}

const std::shared_ptr<AbilityDefinition>& GameDefinition::GetAbilityDefinitionByType(AbilityType type) const {
    return GetAbilityDefinitionByID(AbilityConstants::GetIDForType(type));
}

bool GameDefinition::SkinExists(const std::string& characterSkinID) const {
    return characterSkinID.empty() || m_CharacterSkinDefinitionLookup.contains(characterSkinID);
}

}  // namespace kvo::zeph
