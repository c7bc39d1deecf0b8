#pragma once
// The action of a store banner and its argument.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/store/banner_action_type.hpp"

namespace kvo::zeph {

class BannerAction : public velmo::VAbstractDataVO {
public:
    BannerActionType Type = BannerActionType::Action1;
    int32_t Data = 0;

    static void describe(platform::codec::json::Schema<BannerAction>& s);
};

}  // namespace kvo::zeph
