#pragma once
// One rewarded-ad request: where it was asked for and in which ad context.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class AdVO : public velmo::VAbstractDataVO {
public:
    AdVO() = default;
    AdVO(std::string placement, std::string context)
        : Placement(std::move(placement)), Context(std::move(context)) {}

    std::string Placement;
    std::string Context;
};

}  // namespace kvo::zeph
