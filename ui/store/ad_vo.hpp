#pragma once
// One rewarded-ad request: where it was asked for and in which ad context.
#include <string>
#include <utility>

#include "ui/store/abstract_store_item_vo.hpp"

namespace kvo::zeph {

class AdVO : public AbstractStoreItemVO {
public:
    AdVO() = default;
    AdVO(std::string placement, std::string context)
        : Placement(std::move(placement)), Context(std::move(context)) {}

    std::string Placement;
    // The ads manager gates each context by its settings.
    std::string Context;

    static void describe(platform::codec::json::Schema<AdVO>& s);
};

}  // namespace kvo::zeph
