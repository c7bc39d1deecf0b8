#include "run/definitions/spawn_pattern_item.hpp"

namespace kvo::zeph {

void SpawnPatternItem::describe(platform::codec::json::Schema<SpawnPatternItem>& s) {
    s.field("ItemType", &SpawnPatternItem::ItemType);
    s.field("GridPos", &SpawnPatternItem::GridPos);
}

}  // namespace kvo::zeph
