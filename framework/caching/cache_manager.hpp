#pragma once
// Files kept on the device in named cache groups below "/VelmoCache", with one JSON manifest per
// group. Requests are queued, gathered once per frame into one disk batch per kind and answered on
// the main thread when their batch ends (a refusal one frame after the request); the manifests of
// the groups that changed are written right after each batch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/caching/cache_error_enum.hpp"
#include "framework/caching/cache_group_vo.hpp"
#include "framework/caching/cache_item_vo.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class UpdateHandle;
class LoadFromDiskCommand;
class SaveToDiskCommand;
class DeleteFromDiskCommand;

class CacheManager : public VAbstractDisposable {
public:
    using ByteArray = AbstractFileSystemInteractionCommand::ByteArray;

    static constexpr const char* CACHE_FOLDER = "/VelmoCache";
    static constexpr const char* CACHE_GROUP_EXTENSION = ".dat";
    // The root folder: the persistent data folder + CACHE_FOLDER (set by the constructor).
    static std::string sz_CacheFolder;

    // The asset manager must exist first: the cache runs on its update handle.
    CacheManager();
    ~CacheManager() override;

    // Creates the group, reads its manifest, registers it and validates it.
    void InitCacheGroup(const std::string& groupID, int64_t maxBytesTotal,
                        platform::base::TimeSpan defaultExpiry, bool expectsHashVerification);
    bool HasCacheGroup(const std::string& groupID) const;
    bool IsFileInCache(const std::string& groupID, const std::string& itemID,
                       bool shouldCheckForLatestVerificationHash,
                       const std::string& expectedVerificationHash);
    std::string GetAbsolutePathToFileInCache(const std::string& groupID, const std::string& itemID);
    void LoadFileFromCache(const std::string& groupID, const std::string& itemID,
                           LoadedFromCacheCallback onLoadedFromCache,
                           const std::string& expectedVerificationHash);
    void SaveFileToCache(const std::string& groupID, const std::string& itemID, ByteArray bytes,
                         SavedToCacheCallback onSavedToCache);
    void DeleteFileFromCache(const std::string& groupID, const std::string& itemID,
                             DeletedFromCacheCallback onDeletedFromCache);
    // Queues the expired items for deletion, then the soonest-expiring ones while over the cap.
    void ValidateCacheGroup(const std::string& groupID);
    void ValidateCache();
    // Queues the manifest and the group's folder for deletion; the group leaves at once.
    void DeleteCacheGroup(const std::string& groupID);

    // The registered group, or none.
    std::shared_ptr<CacheGroupVO> GetCacheGroup(const std::string& groupID) const;

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<CacheGroupVO> RequireGroup(const std::string& groupID) const;
    std::string GetGroupVOPath(const std::string& groupID) const;
    std::string GetGroupFolderPath(const std::string& groupID) const;
    void UpdateItemExpiry(CacheItemVO& item) const;
    // Answers a refused request one frame later on the update handle.
    void Refuse(std::function<void()> answer);
    void MarkDirty(const std::shared_ptr<CacheItemVO>& item);
    void SaveDirtyGroupVOsToDisk();

    void HandleOnUpdate();
    void HandleLoadFilesFromDiskCommandComplete(void* sender, const EventArgs& args);
    void HandleDeleteFilesFromDiskCommandComplete(void* sender, const EventArgs& args);
    void HandleSaveFilesFromDiskCommandComplete(void* sender, const EventArgs& args);
    void HandleDeleteGroupFilesFromDiskCommandComplete(void* sender, const EventArgs& args);

    platform::base::OrderedMap<std::string, std::shared_ptr<CacheGroupVO>> m_CacheGroupVOs;
    std::vector<std::shared_ptr<CacheItemVO>> m_PendingItemsToLoad;
    std::vector<std::shared_ptr<CacheItemVO>> m_PendingItemsToSave;
    std::vector<std::shared_ptr<CacheItemVO>> m_PendingItemsToDelete;
    std::vector<std::shared_ptr<CacheItemVO>> m_ItemsBeingLoaded;
    std::vector<std::shared_ptr<CacheItemVO>> m_ItemsBeingSaved;
    std::vector<std::shared_ptr<CacheItemVO>> m_ItemsBeingDeleted;
    // The callbacks that a running batch answers, one list per item of the batch. Requests that
    // arrive while it runs wait on their item for the next batch.
    std::vector<std::vector<LoadedFromCacheCallback>> m_LoadCallbacksInBatch;
    std::vector<std::vector<SavedToCacheCallback>> m_SaveCallbacksInBatch;
    std::vector<std::vector<DeletedFromCacheCallback>> m_DeleteCallbacksInBatch;
    std::vector<std::string> m_PendingGroupFilesToBeDeleted;
    // Written in the order they were marked.
    std::vector<std::shared_ptr<CacheGroupVO>> m_DirtyCacheGroups;
    std::shared_ptr<UpdateHandle> m_UpdateHandle;
    std::shared_ptr<LoadFromDiskCommand> m_LoadFromDiskCommand;
    std::shared_ptr<SaveToDiskCommand> m_SaveToDiskCommand;
    std::shared_ptr<DeleteFromDiskCommand> m_DeleteFromDiskCommand;
    std::shared_ptr<DeleteFromDiskCommand> m_DeleteGroupFromDiskCommand;
};

}  // namespace velmo
