#pragma once
// A rare drop during runs.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/constants/collectable_type.hpp"

namespace kvo::zeph {

class CollectableDefinition : public velmo::VAbstractDataVO {
public:
    std::string ID;
    kvo::zeph::CollectableType CollectableType = kvo::zeph::CollectableType::WEAPON_UNLOCK;
    // Library loaded for a run while the drop is in the loot table.
    std::string AssetLibrary;
    // The weapon pickup spawned for the drop.
    std::string PickupID;
    // The weapon skin the drop gives.
    std::string OwnedID;
    // 0 to 1: the drop's share of the loot table.
    float DropChance = 0.0f;
    // Empty means always.
    std::string SeasonalEvent;

    static void describe(platform::codec::json::Schema<CollectableDefinition>& s);
};

}  // namespace kvo::zeph
