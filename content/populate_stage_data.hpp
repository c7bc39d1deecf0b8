#pragma once
// The sixteen built-in stage difficulty records, shared by every world.
#include <memory>
#include <vector>

#include "run/definitions/stage_definition.hpp"

namespace kvo::zeph {

class PopulateStageData {
public:
    // Appends the rows in table order behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<StageDefinition>>& target);

    PopulateStageData() = delete;
};

}  // namespace kvo::zeph
