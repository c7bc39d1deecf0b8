// The id lookups, built from the lists after each decode.
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/detail/content_references.hpp"
#include "run/definitions/game_definition.hpp"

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

}  // namespace kvo::zeph
