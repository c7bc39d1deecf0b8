#pragma once
// The built-in store banners: none.
#include <memory>
#include <string>

#include "app/app_data.hpp"

namespace kvo::zeph {

class PopulateBannerData {
public:
    // Inserts nothing.
    static void Populate(AppData::Map<std::shared_ptr<BannerData>>& target);

    PopulateBannerData() = delete;
};

}  // namespace kvo::zeph
