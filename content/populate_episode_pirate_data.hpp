#pragma once
// The built-in episode record of the Pirate world.
#include <memory>
#include <vector>

#include "run/definitions/episode_definition.hpp"

namespace kvo::zeph {

class PopulateEpisodePirateData {
public:
    // Appends the Pirate episode behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target);

    PopulateEpisodePirateData() = delete;
};

}  // namespace kvo::zeph
