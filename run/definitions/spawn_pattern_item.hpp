#pragma once
// One cell of a spawn pattern: what is placed, and where on the pattern's grid.
#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/spawn_pattern_item_type.hpp"
#include "run/definitions/json_vector3.hpp"

namespace kvo::zeph {

class SpawnPatternItem : public velmo::VAbstractDataVO {
public:
    SpawnPatternItem() = default;
    SpawnPatternItem(SpawnPatternItemType itemType, float x, float y, float z)
        : ItemType(itemType), GridPos(x, y, z) {}

    SpawnPatternItemType ItemType = SpawnPatternItemType::VUZEZ_EDIR;
    // x: lane column relative to the middle lane; y: height row; z: depth row.
    JsonVector3 GridPos;

    static void describe(platform::codec::json::Schema<SpawnPatternItem>& s);
};

}  // namespace kvo::zeph
