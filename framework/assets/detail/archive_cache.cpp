#include "framework/assets/detail/archive_cache.hpp"

#include "framework/caching/cache_manager.hpp"
#include "framework/caching/caching_constants.hpp"

namespace velmo::detail {

namespace {
const char* ErrorName(CacheErrorEnum error) {
    switch (error) {
        case CacheErrorEnum::NONE:
            return "NONE";
        case CacheErrorEnum::NOT_IN_CACHE_GROUP:
            return "NOT_IN_CACHE_GROUP";
        case CacheErrorEnum::VERIFICATION_HASH_DOESNT_MATCH:
            return "VERIFICATION_HASH_DOESNT_MATCH";
        case CacheErrorEnum::FILE_HAS_NO_BYTES:
            return "FILE_HAS_NO_BYTES";
        case CacheErrorEnum::EXCEPTION_RAISED:
            return "EXCEPTION_RAISED";
    }
    return "NONE";
}
}  // namespace

std::shared_ptr<CacheManager> CreateArchiveCache() {
    auto cache = std::make_shared<CacheManager>();
    cache->InitCacheGroup(CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, CachingConstants::MAX_BYTES_UNLIMITED,
                          CachingConstants::NO_EXPIRY, true);
    return cache;
}

void DisposeArchiveCache(const std::shared_ptr<CacheManager>& cache) {
    if (cache) cache->Dispose();
}

bool IsArchiveInCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName, bool checkHash,
                      const std::string& expectedHash) {
    return cache && cache->IsFileInCache(CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, fileName, checkHash,
                                         expectedHash);
}

std::string ArchiveCachePath(const std::shared_ptr<CacheManager>& cache, const std::string& fileName) {
    return cache->GetAbsolutePathToFileInCache(CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, fileName);
}

void SaveArchiveToCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName,
                        ArchiveBytes bytes, ArchiveCacheAnswer answer) {
    cache->SaveFileToCache(
        CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, fileName, std::move(bytes),
        [answer = std::move(answer)](bool success, CacheErrorEnum error, const std::string&) {
            answer(success, success ? std::string() : std::string(ErrorName(error)));
        });
}

void DeleteArchiveFromCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName,
                            ArchiveCacheAnswer answer) {
    cache->DeleteFileFromCache(
        CachingConstants::CACHE_GROUP_ASSET_ARCHIVES, fileName,
        [answer = std::move(answer)](bool success, CacheErrorEnum error, const std::string&) {
            answer(success, success ? std::string() : std::string(ErrorName(error)));
        });
}

}  // namespace velmo::detail
