#pragma once
// The built-in episode record of the Library world.
#include <memory>
#include <vector>

#include "run/definitions/episode_definition.hpp"

namespace kvo::zeph {

class PopulateEpisodeLibraryData {
public:
    // Appends the Library episode behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target);

    PopulateEpisodeLibraryData() = delete;
};

}  // namespace kvo::zeph
