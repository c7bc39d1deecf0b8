#pragma once
// One cached file: what its group's manifest records about it, and its pending requests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/caching/abstract_file_system_interaction_command.hpp"
#include "framework/caching/cache_error_enum.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"

namespace velmo {

class CacheGroupVO;

// (success, bytes, error, text)
using LoadedFromCacheCallback = std::function<void(bool, AbstractFileSystemInteractionCommand::ByteArray,
                                                   CacheErrorEnum, const std::string&)>;
// (success, error, text)
using SavedToCacheCallback = std::function<void(bool, CacheErrorEnum, const std::string&)>;
using DeletedFromCacheCallback = std::function<void(bool, CacheErrorEnum, const std::string&)>;

class CacheItemVO : public VAbstractDataVO {
public:
    CacheItemVO() = default;

    // Written to the manifest, in this order.
    std::string ID;
    // XXH64 of the file's bytes as decimal text; none when the group does not verify hashes.
    std::optional<std::string> VerificationHash;
    int64_t BytesTotal = 0;
    platform::base::DateTime UTCExpiryDate{0, platform::base::DateTimeKind::Utc};

    // In memory only. Callbacks attached by requests that wait for their batch.
    std::vector<LoadedFromCacheCallback> OnLoadedFromCache;
    std::vector<SavedToCacheCallback> OnSavedToCache;
    std::vector<DeletedFromCacheCallback> OnDeletedFromCache;
    std::weak_ptr<CacheGroupVO> Group;
    std::string DiskFilePath;
    // The bytes of a pending save; dropped when the save batch ends.
    AbstractFileSystemInteractionCommand::ByteArray FileBytesToBeSaved;

    static void describe(platform::codec::json::Schema<CacheItemVO>& s);

private:
    friend class CacheManager;
    // What the manifest may claim about the file: the state of its last good write.
    struct RecordedState {
        bool InGroup = false;
        std::optional<std::string> VerificationHash;
        int64_t BytesTotal = 0;
        platform::base::DateTime UTCExpiryDate;
    };
    RecordedState CurrentState(bool inGroup) const {
        return {inGroup, VerificationHash, BytesTotal, UTCExpiryDate};
    }

    // Set while a save is pending or running: the state on disk before it.
    std::optional<RecordedState> m_StateOnDisk;
    // The state that the running save batch writes.
    std::optional<RecordedState> m_StateBeingSaved;
};

}  // namespace velmo
