#pragma once
// One world: its routes, decoratives, boss, obstacles, platforms, music, camera rigs and art.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "run/constants/boss_type.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/definitions/camera_rig_free_definition.hpp"
#include "run/definitions/decorative_definition.hpp"
#include "run/definitions/detail/lookup.hpp"
#include "run/definitions/route_definition.hpp"

namespace kvo::zeph {

class EpisodeDefinition : public velmo::VAbstractDataVO {
public:
    using StringMap = platform::base::OrderedMap<std::string, std::string>;

    EpisodeDefinition();

    // Not written; mirrored by the private id.
    EpisodeType Type = EpisodeType::PIRATE;

private:
    // JSON "ID": the EpisodeConstants id of Type.
    std::string m_TypeString;

public:
    std::string TitleKey;
    std::string ShortTitleKey;
    float GoalRewardMultiplier = 0.0f;
    std::string BossID;
    // Obstacle size name ("SMALL", "MEDIUM", "LARGE") → obstacle id.
    StringMap ValidObstacles;
    std::string PlatformID;
    std::string PlatformRampID;
    std::string BossNameKey;
    std::string BossHeroImageID;
    // JSON "Routes".
    std::vector<std::shared_ptr<RouteDefinition>> RouteDefinitions;
    // JSON "Decoratives".
    std::vector<std::shared_ptr<DecorativeDefinition>> DecorativeDefinitions;
    std::string EnvironmentAssetLibrary;
    std::string PromoAssetLibrary;
    std::string PromoAssetLibraryLookUp;
    std::string SelectionCardKey;
    std::string SkyboxAssetKey;
    std::string SkyboxNightmareAssetKey;
    std::string MusicAssetKey;
    // Character id or boss id → asset library, respectively sprite lookup, of the win-card art.
    StringMap GameOverWinAssetLibraryMap;
    StringMap GameOverWinAssetLookupMap;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigCharacterDeathByBossDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossDeathDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossPreRunAwayDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossRunAwayDefinition;
    // JSON "CameraRigBossResurrectionDefinition_1" to "_6".
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionPreStartDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionStartDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionTwitchingDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionAnticipateDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionFloatingDefinition;
    std::shared_ptr<CameraRigFreeDefinition> CameraRigBossResurrectionRevivingDefinition;
    bool BatchDecoratives = false;

    // The world's unlock price; JSON "Cost", a 32-bit value kept as a plain 64-bit integer.
    int32_t Cost() const { return int32_t(m_Cost); }
    void SetCost(int32_t cost) { m_Cost = cost; }

    // EpisodeConstants id of Type ("episode_1", ...), the key of the episode lookup.
    std::string ID() const;

    // From the episode's lookups; an id that is not present fails.
    const std::shared_ptr<RouteDefinition>& GetRouteDefinitionByID(const std::string& routeID) const;
    const std::shared_ptr<DecorativeDefinition>& GetDecorativeDefinitionByID(
        const std::string& decorativeID) const;

    // Entries of the win-card maps under the character's or the boss's id; a missing entry fails.
    const std::string& GetGameOverWinAssetLibraryForCharacter(CharacterType type) const;
    const std::string& GetGameOverWinAssetLookUpForCharacter(CharacterType type) const;
    const std::string& GetGameOverWinAssetLibraryForBoss(BossType type) const;
    const std::string& GetGameOverWinAssetLookUpForBoss(BossType type) const;

    // m_TypeString = ID.
    void HandleBeforeJSONEncode();
    // Type from a non-empty m_TypeString, then the route and decorative lookups. A repeated or
    // missing id fails, and the lookups stay as they were.
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<EpisodeDefinition>& s);

private:
    detail::IdLookup<RouteDefinition> m_RouteDefinitionLookup;
    detail::IdLookup<DecorativeDefinition> m_DecorativeDefinitionLookup;
    int64_t m_Cost = 0;
};

}  // namespace kvo::zeph
