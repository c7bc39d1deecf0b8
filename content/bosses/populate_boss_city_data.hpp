#pragma once
// The City world's boss, the taxi cab.
#include <memory>
#include <vector>

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

class PopulateBossCityData {
public:
    // Appends the boss definition, its stages filed by stage.
    static void Populate(std::vector<std::shared_ptr<BossDefinition>>& list);

    PopulateBossCityData() = delete;
};

}  // namespace kvo::zeph
