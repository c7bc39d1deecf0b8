#include "content/episode_content_builder.hpp"

#include <memory>

#include "run/constants/character_constants.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

void EpisodeContentBuilder::SetValidObstacles(EpisodeDefinition& episode, const std::string& small,
                                              const std::string& medium, const std::string& large) {
    episode.ValidObstacles.add("SMALL", small);
    episode.ValidObstacles.add("MEDIUM", medium);
    episode.ValidObstacles.add("LARGE", large);
}

void EpisodeContentBuilder::SetGameOverWinLibraries(EpisodeDefinition& episode, const std::string& nubbo,
                                                    const std::string& grumo, const std::string& veska,
                                                    const std::string& bossID, const std::string& boss) {
    const std::pair<std::string, const std::string&> entries[] = {
        {CharacterConstants::GetIDForType(CharacterType::NUBBO), nubbo},
        {CharacterConstants::GetIDForType(CharacterType::GRUMO), grumo},
        {CharacterConstants::GetIDForType(CharacterType::VESKA), veska},
        {bossID, boss}};
    for (const auto& [key, library] : entries) {
        episode.GameOverWinAssetLibraryMap.add(key, library);
        episode.GameOverWinAssetLookupMap.add(key, library + "_VUSpriteLookup.template");
    }
}

void EpisodeContentBuilder::AddRoute(EpisodeDefinition& episode, const std::string& id, const Ids& entry,
                                     const Ids& body, const Ids& exit, float minVirtualLength,
                                     float maxVirtualLength, const Ids& next) {
    auto route = std::make_shared<RouteDefinition>();
    route->ID = id;
    route->EntrySegmentIDs = entry;
    route->BodySegmentIDs = body;
    route->ExitSegmentIDs = exit;
    route->MinVirtualLength = minVirtualLength;
    route->MaxVirtualLength = maxVirtualLength;
    route->ValidNextRoutes = next;
    route->HandleAfterJSONDecode();
    episode.RouteDefinitions.push_back(route);
}

void EpisodeContentBuilder::SetCameraRigs(EpisodeDefinition& episode, const Rigs& rigs) {
    const std::shared_ptr<CameraRigFreeDefinition>* targets[] = {
        &episode.CameraRigCharacterDeathByBossDefinition,
        &episode.CameraRigBossDeathDefinition,
        &episode.CameraRigBossPreRunAwayDefinition,
        &episode.CameraRigBossRunAwayDefinition,
        &episode.CameraRigBossResurrectionPreStartDefinition,
        &episode.CameraRigBossResurrectionStartDefinition,
        &episode.CameraRigBossResurrectionTwitchingDefinition,
        &episode.CameraRigBossResurrectionAnticipateDefinition,
        &episode.CameraRigBossResurrectionFloatingDefinition,
        &episode.CameraRigBossResurrectionRevivingDefinition};
    for (size_t i = 0; i < rigs.size(); ++i) {
        CameraRigFreeDefinition& rig = **targets[i];
        rig.VerticalFOV = rigs[i].VerticalFOV;
        rig.TransitionSpeed = rigs[i].TransitionSpeed;
        rig.VirtualPosition = rigs[i].VirtualPosition;
        rig.TargetVirtualOffset = rigs[i].TargetVirtualOffset;
        rig.HoldCameraPosition = rigs[i].HoldCameraPosition;
    }
}

void EpisodeContentBuilder::AddDecoratives(EpisodeDefinition& episode, const Ids& ids,
                                           const Ids& templateStems) {
    if (ids.size() != templateStems.size()) {
        detail::FailContent("[EpisodeDefinition] - DecorativeDefinitions: " + std::to_string(ids.size()) +
                            " ids for " + std::to_string(templateStems.size()) + " templates");
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        auto decorative = std::make_shared<DecorativeDefinition>();
        decorative->ID = ids[i];
        decorative->VisualTemplateID = templateStems[i] + ".template";
        episode.DecorativeDefinitions.push_back(decorative);
    }
}

EpisodeContentBuilder::Ids EpisodeContentBuilder::Suffixed(const std::string& prefix, const Ids& endings) {
    Ids ids;
    ids.reserve(endings.size());
    for (const std::string& ending : endings) ids.push_back(prefix + ending);
    return ids;
}

}  // namespace kvo::zeph
