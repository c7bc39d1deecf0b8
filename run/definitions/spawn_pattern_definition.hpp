#pragma once
// One spawn pattern: a grid of items and its rarity.
#include <memory>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/spawn_pattern_priority.hpp"
#include "run/definitions/spawn_pattern_item.hpp"

namespace kvo::zeph {

class SpawnPatternDefinition : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<SpawnPatternItem>> Items;
    SpawnPatternPriority Priority = SpawnPatternPriority::COMMON;

    // Every item's grid x is 0 (true for an empty pattern).
    bool IsSingleLane() const;
    // Grid z of the last item (the deepest once sorted); 0 without items.
    float GridDepth() const;

    // Sorts Items by grid z, ascending; a null item fails.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<SpawnPatternDefinition>& s);
};

}  // namespace kvo::zeph
