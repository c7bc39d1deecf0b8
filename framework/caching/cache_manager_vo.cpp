#include "framework/caching/cache_manager_vo.hpp"

namespace velmo {

void CacheManagerVO::describe(platform::codec::json::Schema<CacheManagerVO>& s) {
    s.field("Groups", &CacheManagerVO::Groups);
}

}  // namespace velmo
