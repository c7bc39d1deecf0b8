#pragma once
// The built-in episode record of the Junkyard world.
#include <memory>
#include <vector>

#include "run/definitions/episode_definition.hpp"

namespace kvo::zeph {

class PopulateEpisodeJunkyardData {
public:
    // Appends the Junkyard episode behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<EpisodeDefinition>>& target);

    PopulateEpisodeJunkyardData() = delete;
};

}  // namespace kvo::zeph
