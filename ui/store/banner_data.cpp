/*
 * Binds a banner's fields to their JSON names; Action is a pointer that stays null until set, so
 * BannerStoreItem tests it before reading its type.
 */
#include "ui/store/banner_data.hpp"

namespace kvo::zeph {

void BannerData::describe(platform::codec::json::Schema<BannerData>& s) {
    using B = BannerData;
    s.field("ID", &B::ID);
    s.field("ShowBanner", &B::ShowBanner);
    s.field("SpriteId", &B::SpriteId);
    s.field("SpriteAtlasID", &B::SpriteAtlasID);
    s.field("Message", &B::Message);
    s.field("Header", &B::Header);
    s.field("SubHeader", &B::SubHeader);
    s.field("Section", &B::Section);
    s.field("Action", &B::Action);
}

}  // namespace kvo::zeph
