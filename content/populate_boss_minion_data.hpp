#pragma once
// The three minion kinds.
#include <memory>
#include <vector>

#include "run/definitions/minion_definition.hpp"

namespace kvo::zeph {

class PopulateBossMinionData {
public:
    // Appends the built-in records, in table order, behind what the list holds.
    static void Populate(std::vector<std::shared_ptr<MinionDefinition>>& list);

    PopulateBossMinionData() = delete;
};

}  // namespace kvo::zeph
