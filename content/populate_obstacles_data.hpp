#pragma once
// The track obstacles, three sizes per world.
#include <memory>
#include <vector>

#include "run/definitions/obstacle_definition.hpp"

namespace kvo::zeph {

class PopulateObstaclesData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<ObstacleDefinition>>& list);

    PopulateObstaclesData() = delete;
};

}  // namespace kvo::zeph
