#pragma once
// A store banner item, made at run time from a banner and its timer.
#include <memory>

#include "ui/store/abstract_store_item_vo.hpp"
#include "ui/store/banner_data.hpp"
#include "ui/store/timer_data.hpp"

namespace kvo::zeph {

class BannerStoreItemVO : public AbstractStoreItemVO {
public:
    std::shared_ptr<kvo::zeph::BannerData> BannerData;
    std::shared_ptr<kvo::zeph::TimerData> TimerData;

    static void describe(platform::codec::json::Schema<BannerStoreItemVO>& s);
};

}  // namespace kvo::zeph
