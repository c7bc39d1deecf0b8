#include "run/definitions/game_definition.hpp"

#include <exception>
#include <functional>
#include <utility>

#include "run/constants/ability_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/game_actor_constants.hpp"
#include "run/definitions/detail/content_references.hpp"

namespace kvo::zeph {

namespace {

// The key of entry `index` of a list, refusing a null record, a key that cannot be made and an
// empty key; `at` is set to the entry's place for a later failure.
std::string EntryKey(const char* listName, size_t index, const char* keyField, bool isNull,
                     const std::function<std::string()>& keyOf, std::string& at) {
    at = std::string("[GameDefinition] - ") + listName + "[" + std::to_string(index) + "]";
    if (isNull) detail::FailContent(at + ": null record");
    std::string key;
    std::string keyError;
    try {
        key = keyOf();
    } catch (const std::exception& e) {
        keyError = e.what();
    }
    if (!keyError.empty()) detail::FailContent(at + "." + keyField + ": " + keyError);
    if (key.empty()) detail::FailContent(at + "." + keyField + ": missing id");
    return key;
}

[[noreturn]] void FailDuplicate(const std::string& at, const char* keyField, const std::string& key) {
    detail::FailContent(at + "." + keyField + ": duplicate id \"" + key + "\"");
}

// Adds every record of the list under its key, refusing a null record, an empty key and a key
// already present.
template <typename T, typename KeyFn>
void AddAll(detail::IdLookup<T>& lookup, const GameDefinition::List<T>& list, const char* listName,
            const char* keyField, KeyFn keyOf) {
    std::string at;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string key = EntryKey(
            listName, i, keyField, !list[i], [&] { return std::string(keyOf(*list[i])); }, at);
        if (!lookup.emplace(key, list[i]).second) FailDuplicate(at, keyField, key);
    }
}

const auto kByID = [](const auto& record) { return record.ID; };

}  // namespace

GameDefinition::GameDefinition() : CosmeticsDefinition(std::make_shared<kvo::zeph::CosmeticsDefinition>()) {}

void GameDefinition::HandleAfterJSONDecode() {
    // Built aside and swapped in at the end, so that a failure leaves every lookup as it was.
    auto bosses = m_BossDefinitionLookup;
    auto characters = m_CharacterDefinitionLookup;
    auto characterSkins = m_CharacterSkinDefinitionLookup;
    auto episodes = m_EpisodeDefinitionLookup;
    auto stages = m_StageDefinitionLookup;
    auto abilities = m_AbilityDefinitionLookup;
    auto obstacles = m_ObstacleDefinitionLookup;
    auto platforms = m_PlatformDefinitionLookup;
    auto dangers = m_DangerDefinitionLookup;
    auto segments = m_SegmentDefinitionLookup;
    auto pickupCollectables = m_PickupCollectableDefinitionLookup;
    auto collectables = m_CollectableDefinitionLookup;
    auto pickupWeapons = m_PickupWeaponDefinitionLookup;
    auto weapons = m_WeaponDefinitionLookup;
    auto effects = m_EffectDefinitionLookup;
    auto gameActors = m_GameActorDefinitionLookup;
    auto beamWeapons = m_BeamWeaponDefinitionLookup;
    auto projectileWeapons = m_ProjectileWeaponDefinitionLookup;
    auto projectiles = m_ProjectileDefinitionLookup;
    auto minions = m_MinionDefinitionLookup;

    AddAll(bosses, BossDefinitions, "BossDefinitions", "ID", kByID);
    AddAll(characters, CharacterDefinitions, "CharacterDefinitions", "CharacterID",
           [](const CharacterDefinition& c) { return CharacterConstants::GetIDForType(c.Type); });
    AddAll(characterSkins, CharacterSkinDefinitions, "CharacterSkinDefinitions", "ID", kByID);
    AddAll(episodes, EpisodeDefinitions, "EpisodeDefinitions", "ID",
           [](const EpisodeDefinition& e) { return EpisodeConstants::GetIDForType(e.Type); });
    AddAll(stages, StageDefinitions, "StageDefinitions", "StageID",
           [](const StageDefinition& s) { return StageDefinition::GetIDForStage(s.Stage); });
    AddAll(abilities, AbilityDefinitions, "AbilityDefinitions", "ID",
           [](const AbilityDefinition& a) { return a.ID(); });
    AddAll(obstacles, ObstacleDefinitions, "ObstacleDefinitions", "ID", kByID);
    AddAll(platforms, PlatformDefinitions, "PlatformDefinitions", "ID", kByID);
    AddAll(dangers, DangerDefinitions, "DangerDefinitions", "ID", kByID);
    AddAll(segments, SegmentDefinitions, "SegmentDefinitions", "ID", kByID);
    AddAll(pickupCollectables, PickupCollectableDefinitions, "PickupCollectableDefinitions", "ID", kByID);
    AddAll(collectables, CollectableDefinitions, "CollectableDefinitions", "ID", kByID);
    AddAll(pickupWeapons, PickupWeaponDefinitions, "PickupWeaponDefinitions", "ID", kByID);
    AddAll(weapons, WeaponDefinitions, "WeaponDefinitions", "ID", kByID);
    AddAll(effects, EffectDefinitions, "EffectDefinitions", "ID", kByID);
    AddAll(gameActors, GameActorDefinitions, "GameActorDefinitions", "ID", kByID);
    AddAll(beamWeapons, BeamWeaponDefinitions, "BeamWeaponDefinitions", "ID", kByID);
    AddAll(projectileWeapons, ProjectileWeaponDefinitions, "ProjectileWeaponDefinitions", "ID", kByID);
    AddAll(projectiles, ProjectileDefinitions, "ProjectileDefinitions", "ID", kByID);
    AddAll(minions, MinionDefinitions, "MinionDefinitions", "ID", kByID);

    detail::CheckContentReferences(*this, detail::ContentIndex{bosses, characterSkins, obstacles, platforms,
                                                               segments, pickupWeapons, weapons});

    m_BossDefinitionLookup = std::move(bosses);
    m_CharacterDefinitionLookup = std::move(characters);
    m_CharacterSkinDefinitionLookup = std::move(characterSkins);
    m_EpisodeDefinitionLookup = std::move(episodes);
    m_StageDefinitionLookup = std::move(stages);
    m_AbilityDefinitionLookup = std::move(abilities);
    m_ObstacleDefinitionLookup = std::move(obstacles);
    m_PlatformDefinitionLookup = std::move(platforms);
    m_DangerDefinitionLookup = std::move(dangers);
    m_SegmentDefinitionLookup = std::move(segments);
    m_PickupCollectableDefinitionLookup = std::move(pickupCollectables);
    m_CollectableDefinitionLookup = std::move(collectables);
    m_PickupWeaponDefinitionLookup = std::move(pickupWeapons);
    m_WeaponDefinitionLookup = std::move(weapons);
    m_EffectDefinitionLookup = std::move(effects);
    m_GameActorDefinitionLookup = std::move(gameActors);
    m_BeamWeaponDefinitionLookup = std::move(beamWeapons);
    m_ProjectileWeaponDefinitionLookup = std::move(projectileWeapons);
    m_ProjectileDefinitionLookup = std::move(projectiles);
    m_MinionDefinitionLookup = std::move(minions);
}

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

void GameDefinition::describe(platform::codec::json::Schema<GameDefinition>& s) {
    using G = GameDefinition;
    s.field("InitialSetup", &G::InitialSetup);
    s.field("SpawnDefinition", &G::SpawnDefinition);
    s.field("XPDefinition", &G::XPDefinition);
    s.field("SkinDataDefinition", &G::SkinDataDefinition);
    s.field("GoalDataDefinition", &G::GoalDataDefinition);
    s.field("CosmeticsDefinition", &G::CosmeticsDefinition);
    s.field("BombDefinition", &G::BombDefinition);
    s.field("BossDefinitions", &G::BossDefinitions);
    s.field("CharacterDefinitions", &G::CharacterDefinitions);
    s.field("CharacterSkinDefinitions", &G::CharacterSkinDefinitions);
    s.field("EpisodeDefinitions", &G::EpisodeDefinitions);
    s.field("StageDefinitions", &G::StageDefinitions);
    s.field("AbilityDefinitions", &G::AbilityDefinitions);
    s.field("ObstacleDefinitions", &G::ObstacleDefinitions);
    s.field("PlatformDefinitions", &G::PlatformDefinitions);
    s.field("DangerDefinitions", &G::DangerDefinitions);
    s.field("SegmentDefinitions", &G::SegmentDefinitions);
    s.field("PickupCollectableDefinitions", &G::PickupCollectableDefinitions);
    s.field("CollectableDefinitions", &G::CollectableDefinitions);
    s.field("PickupWeaponDefinitions", &G::PickupWeaponDefinitions);
    s.field("WeaponDefinitions", &G::WeaponDefinitions);
    s.field("EffectDefinitions", &G::EffectDefinitions);
    s.field("GameActorDefinitions", &G::GameActorDefinitions);
    s.field("BeamWeaponDefinitions", &G::BeamWeaponDefinitions);
    s.field("ProjectileWeaponDefinitions", &G::ProjectileWeaponDefinitions);
    s.field("ProjectileDefinitions", &G::ProjectileDefinitions);
    s.field("MinionDefinitions", &G::MinionDefinitions);
}

}  // namespace kvo::zeph
