#pragma once
// The Library world's boss, the inkwell.
#include <memory>
#include <vector>

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

class PopulateBossLibraryData {
public:
    // Appends the boss definition, its stages filed by stage.
    static void Populate(std::vector<std::shared_ptr<BossDefinition>>& list);

    PopulateBossLibraryData() = delete;
};

}  // namespace kvo::zeph
