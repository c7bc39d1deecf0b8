#pragma once
// The built-in floor dangers.
#include <memory>
#include <vector>

#include "run/definitions/danger_definition.hpp"

namespace kvo::zeph {

class PopulateDangerData {
public:
    // Appends the rows in table order behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<DangerDefinition>>& target);

    PopulateDangerData() = delete;
};

}  // namespace kvo::zeph
