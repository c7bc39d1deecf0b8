#pragma once
// Helpers of the episode tables: each call sets or appends one table row of an episode record.
#include <array>
#include <string>
#include <vector>

#include "run/definitions/episode_definition.hpp"
#include "run/definitions/json_vector3.hpp"

namespace kvo::zeph {

class EpisodeContentBuilder {
public:
    using Ids = std::vector<std::string>;

    // One camera pose: vertical field of view, transition speed, position, target offset and
    // whether the camera holds its position.
    struct Rig {
        float VerticalFOV;
        float TransitionSpeed;
        JsonVector3 VirtualPosition;
        JsonVector3 TargetVirtualOffset;
        bool HoldCameraPosition = false;
    };

    // The ten poses in the order character death by boss, boss death, pre-runaway, runaway and
    // the resurrection's pre-start, start, twitching, anticipate, floating and reviving.
    using Rigs = std::array<Rig, 10>;

    // SMALL, MEDIUM and LARGE, in that order.
    static void SetValidObstacles(EpisodeDefinition& episode, const std::string& small,
                                  const std::string& medium, const std::string& large);

    // The win-card libraries of Nubbo, Grumo, Veska and the boss, in that order; each lookup is
    // its library followed by "_VUSpriteLookup.template".
    static void SetGameOverWinLibraries(EpisodeDefinition& episode, const std::string& nubbo,
                                        const std::string& grumo, const std::string& veska,
                                        const std::string& bossID, const std::string& boss);

    // Appends a route after building its segment id sets.
    static void AddRoute(EpisodeDefinition& episode, const std::string& id, const Ids& entry, const Ids& body,
                         const Ids& exit, float minVirtualLength, float maxVirtualLength, const Ids& next);

    static void SetCameraRigs(EpisodeDefinition& episode, const Rigs& rigs);

    // Appends one decorative per id, the template key of each being its stem followed by
    // ".template"; the two lists pair up one to one.
    static void AddDecoratives(EpisodeDefinition& episode, const Ids& ids, const Ids& templateStems);

    // Each ending appended to the prefix, in order.
    static Ids Suffixed(const std::string& prefix, const Ids& endings);

    EpisodeContentBuilder() = delete;
};

}  // namespace kvo::zeph
