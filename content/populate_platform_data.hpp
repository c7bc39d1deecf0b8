#pragma once
// The platforms and ramps, one of each per world.
#include <memory>
#include <vector>

#include "run/definitions/platform_definition.hpp"

namespace kvo::zeph {

class PopulatePlatformData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<PlatformDefinition>>& list);

    PopulatePlatformData() = delete;
};

}  // namespace kvo::zeph
