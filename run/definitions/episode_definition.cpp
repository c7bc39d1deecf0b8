#include "run/definitions/episode_definition.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "run/constants/boss_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

namespace {

const std::string& MapEntry(const EpisodeDefinition::StringMap& map, const std::string& key,
                            const char* mapName) {
    const std::string* value = map.find(key);
    if (!value) {
        throw std::out_of_range("The given key '" + key + "' was not present in the dictionary " + mapName +
                                ".");
    }
    return *value;
}

// Adds every record of the list under its ID; `context` names the episode in the failure.
template <typename T>
void AddAll(detail::IdLookup<T>& lookup, const std::vector<std::shared_ptr<T>>& list,
            const std::string& context, const char* listName) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = context + listName + "[" + std::to_string(i) + "]";
        if (!list[i]) detail::FailContent(at + ": null record");
        const std::string& id = list[i]->ID;
        if (id.empty()) detail::FailContent(at + ".ID: missing id");
        if (!lookup.emplace(id, list[i]).second) detail::FailContent(at + ".ID: duplicate id \"" + id + "\"");
    }
}

}  // namespace

EpisodeDefinition::EpisodeDefinition()
    : CameraRigCharacterDeathByBossDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossDeathDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossPreRunAwayDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossRunAwayDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionPreStartDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionStartDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionTwitchingDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionAnticipateDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionFloatingDefinition(std::make_shared<CameraRigFreeDefinition>()),
      CameraRigBossResurrectionRevivingDefinition(std::make_shared<CameraRigFreeDefinition>()) {}

std::string EpisodeDefinition::ID() const {
    return EpisodeConstants::GetIDForType(Type);
}

const std::shared_ptr<RouteDefinition>& EpisodeDefinition::GetRouteDefinitionByID(
    const std::string& routeID) const {
    return detail::FindOrThrow(m_RouteDefinitionLookup, routeID, "m_RouteDefinitionLookup");
}

const std::shared_ptr<DecorativeDefinition>& EpisodeDefinition::GetDecorativeDefinitionByID(
    const std::string& decorativeID) const {
    return detail::FindOrThrow(m_DecorativeDefinitionLookup, decorativeID, "m_DecorativeDefinitionLookup");
}

const std::string& EpisodeDefinition::GetGameOverWinAssetLibraryForCharacter(CharacterType type) const {
    return MapEntry(GameOverWinAssetLibraryMap, CharacterConstants::GetIDForType(type),
                    "GameOverWinAssetLibraryMap");
}

const std::string& EpisodeDefinition::GetGameOverWinAssetLookUpForCharacter(CharacterType type) const {
    return MapEntry(GameOverWinAssetLookupMap, CharacterConstants::GetIDForType(type),
                    "GameOverWinAssetLookupMap");
}

const std::string& EpisodeDefinition::GetGameOverWinAssetLibraryForBoss(BossType type) const {
    return MapEntry(GameOverWinAssetLibraryMap, BossConstants::GetIDForType(type),
                    "GameOverWinAssetLibraryMap");
}

const std::string& EpisodeDefinition::GetGameOverWinAssetLookUpForBoss(BossType type) const {
    return MapEntry(GameOverWinAssetLookupMap, BossConstants::GetIDForType(type),
                    "GameOverWinAssetLookupMap");
}

void EpisodeDefinition::HandleBeforeJSONEncode() {
    m_TypeString = ID();
}

void EpisodeDefinition::HandleAfterJSONDecode() {
    EpisodeType type = Type;
    if (!m_TypeString.empty()) {
        try {
            type = EpisodeConstants::GetTypeForID(m_TypeString);
        } catch (const std::exception&) {
            detail::FailContent("[EpisodeDefinition] - ID: \"" + m_TypeString + "\" names no episode");
        }
    }
    const std::string context = "[EpisodeDefinition " + EpisodeConstants::GetIDForType(type) + "] - ";
    // Built aside so that a failure leaves the episode as it was; the lookups are not cleared,
    // so a second run fails at the first repeat.
    auto routes = m_RouteDefinitionLookup;
    auto decoratives = m_DecorativeDefinitionLookup;
    AddAll(routes, RouteDefinitions, context, "Routes");
    AddAll(decoratives, DecorativeDefinitions, context, "Decoratives");
    Type = type;
    m_RouteDefinitionLookup = std::move(routes);
    m_DecorativeDefinitionLookup = std::move(decoratives);
}

void EpisodeDefinition::describe(platform::codec::json::Schema<EpisodeDefinition>& s) {
    using E = EpisodeDefinition;
    s.field("Type", &E::Type).exclude();
    s.field("m_TypeString", &E::m_TypeString).key("ID");
    s.field("TitleKey", &E::TitleKey);
    s.field("ShortTitleKey", &E::ShortTitleKey);
    s.field("GoalRewardMultiplier", &E::GoalRewardMultiplier);
    s.field("BossID", &E::BossID);
    s.field("ValidObstacles", &E::ValidObstacles);
    s.field("PlatformID", &E::PlatformID);
    s.field("PlatformRampID", &E::PlatformRampID);
    s.field("BossNameKey", &E::BossNameKey);
    s.field("BossHeroImageID", &E::BossHeroImageID);
    s.field("RouteDefinitions", &E::RouteDefinitions).key("Routes");
    s.field("DecorativeDefinitions", &E::DecorativeDefinitions).key("Decoratives");
    s.field("EnvironmentAssetLibrary", &E::EnvironmentAssetLibrary);
    s.field("PromoAssetLibrary", &E::PromoAssetLibrary);
    s.field("PromoAssetLibraryLookUp", &E::PromoAssetLibraryLookUp);
    s.field("SelectionCardKey", &E::SelectionCardKey);
    s.field("SkyboxAssetKey", &E::SkyboxAssetKey);
    s.field("SkyboxNightmareAssetKey", &E::SkyboxNightmareAssetKey);
    s.field("MusicAssetKey", &E::MusicAssetKey);
    s.field("GameOverWinAssetLibraryMap", &E::GameOverWinAssetLibraryMap);
    s.field("GameOverWinAssetLookupMap", &E::GameOverWinAssetLookupMap);
    s.field("CameraRigCharacterDeathByBossDefinition", &E::CameraRigCharacterDeathByBossDefinition);
    s.field("CameraRigBossDeathDefinition", &E::CameraRigBossDeathDefinition);
    s.field("CameraRigBossPreRunAwayDefinition", &E::CameraRigBossPreRunAwayDefinition);
    s.field("CameraRigBossRunAwayDefinition", &E::CameraRigBossRunAwayDefinition);
    s.field("CameraRigBossResurrectionPreStartDefinition", &E::CameraRigBossResurrectionPreStartDefinition)
        .key("CameraRigBossResurrectionDefinition_1");
    s.field("CameraRigBossResurrectionStartDefinition", &E::CameraRigBossResurrectionStartDefinition)
        .key("CameraRigBossResurrectionDefinition_2");
    s.field("CameraRigBossResurrectionTwitchingDefinition", &E::CameraRigBossResurrectionTwitchingDefinition)
        .key("CameraRigBossResurrectionDefinition_3");
    s.field("CameraRigBossResurrectionAnticipateDefinition",
            &E::CameraRigBossResurrectionAnticipateDefinition)
        .key("CameraRigBossResurrectionDefinition_4");
    s.field("CameraRigBossResurrectionFloatingDefinition", &E::CameraRigBossResurrectionFloatingDefinition)
        .key("CameraRigBossResurrectionDefinition_5");
    s.field("CameraRigBossResurrectionRevivingDefinition", &E::CameraRigBossResurrectionRevivingDefinition)
        .key("CameraRigBossResurrectionDefinition_6");
    s.field("BatchDecoratives", &E::BatchDecoratives);
    s.property("Cost", &E::Cost, &E::SetCost);
}

}  // namespace kvo::zeph
