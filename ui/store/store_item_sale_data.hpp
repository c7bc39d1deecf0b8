#pragma once
// A timed Ink sale of a store item: the timer and the Ink granted while it runs.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class StoreItemSaleData : public velmo::VAbstractDataVO {
public:
    // A timer id of the app data's timers.
    std::string ID;
    int64_t Quantity = 0;

    static void describe(platform::codec::json::Schema<StoreItemSaleData>& s);
};

}  // namespace kvo::zeph
