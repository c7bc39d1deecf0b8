#pragma once
// The sizing of one actor or visual pool.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class PoolData : public velmo::VAbstractDataVO {
public:
    // The initial reserve of the item store; not a limit.
    int32_t Capacity = 0;
    // Instances created when the pool is built.
    int32_t Initial = 0;
    // Instances created at once when an acquisition finds the store empty; at least 1.
    int32_t Growth = 0;

    PoolData() = default;
    PoolData(int32_t capacity, int32_t initial, int32_t growth)
        : Capacity(capacity), Initial(initial), Growth(growth) {}

    static void describe(platform::codec::json::Schema<PoolData>& s);
};

}  // namespace kvo::zeph
