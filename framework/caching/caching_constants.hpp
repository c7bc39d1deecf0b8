#pragma once
// Fixed names and limits of the file cache.
#include <cstdint>
#include <limits>

#include "platform/base/date_time.hpp"

namespace velmo {

class CachingConstants {
public:
    // No group of this name is created.
    static constexpr const char* CACHE_GROUP_LANGUAGE_CONTENT = "CG_LanguageContent";
    static constexpr const char* CACHE_GROUP_ASSET_ARCHIVES = "CG_AssetArchives";
    // A size cap meaning no cap.
    static constexpr int64_t MAX_BYTES_UNLIMITED = std::numeric_limits<int64_t>::max();
    // The largest time span: items of such a group never expire.
    static constexpr platform::base::TimeSpan NO_EXPIRY{std::numeric_limits<int64_t>::max()};

    CachingConstants() = delete;
};

}  // namespace velmo
