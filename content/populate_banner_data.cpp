/*
 * Adds no banners and leaves the map as it came.
 */
#include "content/populate_banner_data.hpp"

namespace kvo::zeph {

void PopulateBannerData::Populate(AppData::Map<std::shared_ptr<BannerData>>& target) {
    (void)target;
}

}  // namespace kvo::zeph
