/*
 * Maps the upgrade record's fields to their JSON names, on top of those inherited from the base
 * record.
 */
#include "ui/store/permanent_upgrade_store_item_vo.hpp"

namespace kvo::zeph {

void PermanentUpgradeStoreItemVO::describe(platform::codec::json::Schema<PermanentUpgradeStoreItemVO>& s) {
    using P = PermanentUpgradeStoreItemVO;
    s.inherit<AbstractStoreItemVO>();
    // The quoted names belong to the data format and must match the catalogue's keys.
    s.field("DescriptionKey", &P::DescriptionKey);
    s.field("VuzezEdirCost", &P::VuzezEdirCost);
    s.field("IconSpriteID", &P::IconSpriteID);
    s.field("IconSpriteAtlasID", &P::IconSpriteAtlasID);
}

}  // namespace kvo::zeph
