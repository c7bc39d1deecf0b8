#include "run/definitions/pool_data.hpp"

namespace kvo::zeph {

void PoolData::describe(platform::codec::json::Schema<PoolData>& s) {
    s.field("Capacity", &PoolData::Capacity);
    s.field("Initial", &PoolData::Initial);
    s.field("Growth", &PoolData::Growth);
}

}  // namespace kvo::zeph
