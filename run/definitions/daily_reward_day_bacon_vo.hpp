#pragma once
// The Vuzez Edir of one day of a login streak.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class DailyRewardDayBaconVO : public velmo::VAbstractDataVO {
public:
    // The day's number, carried in the content.
    int32_t Day = 0;

    // JSON "Quantity", a 32-bit value kept as a plain 64-bit integer.
    int32_t Quantity() const { return int32_t(m_Quantity); }
    void SetQuantity(int32_t quantity) { m_Quantity = quantity; }

    static void describe(platform::codec::json::Schema<DailyRewardDayBaconVO>& s);

private:
    int64_t m_Quantity = 0;
};

}  // namespace kvo::zeph
