#pragma once
// The route lists a stage editor writes per world, read back from the built-in text resources
// named after the episode ("CITYStageData"). Nothing here writes the editor's files.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/constants/episode_type.hpp"

namespace kvo::zeph {

class RouteDefinition;

class StageEditorUtil {
public:
    StageEditorUtil() = delete;

    static constexpr const char* OUTPUT_PATH = "Assets/AppSource/StageEditor/Resources/";
    static constexpr const char* FILE_EXT = ".txt";

    // The episode's routes; empty for a missing resource or data that decodes to no list, and
    // for undecodable data (logged).
    static std::vector<std::shared_ptr<RouteDefinition>> GetData(EpisodeType episode);

    // The data name: the episode's member name followed by "StageData".
    static std::string GetFileName(EpisodeType episode);
    // The editor's project path of the route file.
    static std::string GetFilePath(EpisodeType episode);

private:
    static std::optional<std::string> LoadDataJSON(EpisodeType episode);
};

}  // namespace kvo::zeph
