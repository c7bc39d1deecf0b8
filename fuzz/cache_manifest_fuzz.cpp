// File-cache manifests: every item that survives decoding names a file inside its group folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/caching/cache_group_vo.hpp"
#include "framework/caching/cache_manager.hpp"
#include "platform/codec/json/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velmo::CacheManager::sz_CacheFolder = "/data/VelmoCache";
    auto group = std::make_shared<velmo::CacheGroupVO>();
    group->ID = "Group";
    (void)platform::codec::json::decodeInto(*group,
                                            std::string_view(reinterpret_cast<const char*>(data), size));
    group->AfterDecode();
    if (group->BytesTotal() < 0) __builtin_trap();
    for (const auto& [id, item] : group->Items()) {
        if (item->BytesTotal < 0 || !velmo::CacheGroupVO::IsValidItemID(id)) __builtin_trap();
        if (!group->IsInsideGroupFolder(item->DiskFilePath)) __builtin_trap();
    }
    return 0;
}
