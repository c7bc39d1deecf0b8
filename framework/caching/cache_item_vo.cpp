#include "framework/caching/cache_item_vo.hpp"

namespace velmo {

void CacheItemVO::describe(platform::codec::json::Schema<CacheItemVO>& s) {
    s.field("ID", &CacheItemVO::ID);
    s.field("VerificationHash", &CacheItemVO::VerificationHash);
    s.field("BytesTotal", &CacheItemVO::BytesTotal);
    s.field("UTCExpiryDate", &CacheItemVO::UTCExpiryDate).dateKind(platform::base::DateTimeKind::Utc);
}

}  // namespace velmo
