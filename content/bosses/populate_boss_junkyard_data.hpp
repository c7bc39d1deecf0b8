#pragma once
// The Junkyard world's boss, the soup can.
#include <memory>
#include <vector>

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

class PopulateBossJunkyardData {
public:
    // Appends the boss definition, its stages filed by stage.
    static void Populate(std::vector<std::shared_ptr<BossDefinition>>& list);

    PopulateBossJunkyardData() = delete;
};

}  // namespace kvo::zeph
