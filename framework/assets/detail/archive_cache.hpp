#pragma once
// The asset layer's use of the file cache: the group "CG_AssetArchives" of downloaded archives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmo {

class CacheManager;

namespace detail {

using ArchiveBytes = std::shared_ptr<const std::vector<uint8_t>>;
// Success flag and, on failure, the cache error's name.
using ArchiveCacheAnswer = std::function<void(bool success, const std::string& errorName)>;

// A new cache manager with the archive group set up (no size cap, no expiry, hash verification).
std::shared_ptr<CacheManager> CreateArchiveCache();
void DisposeArchiveCache(const std::shared_ptr<CacheManager>& cache);
bool IsArchiveInCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName, bool checkHash,
                      const std::string& expectedHash);
std::string ArchiveCachePath(const std::shared_ptr<CacheManager>& cache, const std::string& fileName);
void SaveArchiveToCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName,
                        ArchiveBytes bytes, ArchiveCacheAnswer answer);
void DeleteArchiveFromCache(const std::shared_ptr<CacheManager>& cache, const std::string& fileName,
                            ArchiveCacheAnswer answer);

}  // namespace detail
}  // namespace velmo
