/*
 * Binds a banner item's two parts to JSON; BannerStoreItem::Init needs both to be set.
 */
#include "ui/store/banner_store_item_vo.hpp"

namespace kvo::zeph {

void BannerStoreItemVO::describe(platform::codec::json::Schema<BannerStoreItemVO>& s) {
    s.inherit<AbstractStoreItemVO>();
    s.field("BannerData", &BannerStoreItemVO::BannerData);
    s.field("TimerData", &BannerStoreItemVO::TimerData);
}

}  // namespace kvo::zeph
