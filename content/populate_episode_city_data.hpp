#pragma once
// The built-in episode record of the City world.
#include <memory>
#include <vector>

#include "run/definitions/episode_definition.hpp"

namespace kvo::zeph {

class PopulateEpisodeCityData {
public:
    // Appends the City episode behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target);

    PopulateEpisodeCityData() = delete;
};

}  // namespace kvo::zeph
