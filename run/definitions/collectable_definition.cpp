#include "run/definitions/collectable_definition.hpp"

namespace kvo::zeph {

void CollectableDefinition::describe(platform::codec::json::Schema<CollectableDefinition>& s) {
    using C = CollectableDefinition;
    s.field("ID", &C::ID);
    s.field("CollectableType", &C::CollectableType);
    s.field("AssetLibrary", &C::AssetLibrary);
    s.field("PickupID", &C::PickupID);
    s.field("OwnedID", &C::OwnedID);
    s.field("DropChance", &C::DropChance);
    s.field("SeasonalEvent", &C::SeasonalEvent);
}

}  // namespace kvo::zeph
