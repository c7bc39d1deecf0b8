#pragma once
// A store banner, by id in the app data.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class BannerData : public velmo::VAbstractDataVO {
public:
    static void describe(platform::codec::json::Schema<BannerData>&) {}
};

}  // namespace kvo::zeph
