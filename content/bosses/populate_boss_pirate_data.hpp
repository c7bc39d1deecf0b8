#pragma once
// The Pirate world's boss, the treasure chest.
#include <memory>
#include <vector>

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

class PopulateBossPirateData {
public:
    // Appends the boss definition, its stages filed by stage.
    static void Populate(std::vector<std::shared_ptr<BossDefinition>>& list);

    PopulateBossPirateData() = delete;
};

}  // namespace kvo::zeph
