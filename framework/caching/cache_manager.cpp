#include "framework/caching/cache_manager.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "framework/assets/asset_manager.hpp"
#include "framework/caching/delete_from_disk_command.hpp"
#include "framework/caching/load_from_disk_command.hpp"
#include "framework/caching/save_to_disk_command.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/security/xx_hash_util.hpp"
#include "platform/base/format.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"

namespace velmo {

std::string CacheManager::sz_CacheFolder;

PLATFORM_RESET_HOOK(velmoCacheManager) {
    CacheManager::sz_CacheFolder.clear();
}

namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using Items = std::vector<std::shared_ptr<CacheItemVO>>;

std::string ItemText(const std::string& groupID, const std::string& itemID) {
    return platform::base::format("Group: {0} Item: {1}", groupID, itemID);
}

bool Contains(const Items& items, const std::shared_ptr<CacheItemVO>& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Moves the waiting items to the batch list, each at most once, in queue order.
void TakeBatch(Items& pending, Items& batch) {
    for (std::shared_ptr<CacheItemVO>& item : pending) {
        if (!Contains(batch, item)) batch.push_back(std::move(item));
    }
    pending.clear();
}

std::string ErrorText(const AbstractFileSystemInteractionCommand& command) {
    return command.Exception() ? command.Exception()->message : std::string();
}

// Whether the batch carried out the entry at this index.
bool EntryWentThrough(const AbstractFileSystemInteractionCommand& command, size_t index) {
    return command.WasSuccessful() || index < command.CompletedEntries();
}

template <typename Callbacks, typename... Args>
void Answer(Callbacks& callbacks, const Args&... args) {
    for (auto& callback : callbacks) callback(args...);
}

}  // namespace

CacheManager::CacheManager() {
    sz_CacheFolder = platform::io::paths().persistentData() + CACHE_FOLDER;
    m_UpdateHandle = AssetManager::Instance()->UpdateHandle();
    m_UpdateHandle->OnUpdate.add(this, &CacheManager::HandleOnUpdate);
}

CacheManager::~CacheManager() = default;

bool CacheManager::HasCacheGroup(const std::string& groupID) const {
    return m_CacheGroupVOs.contains(groupID);
}

std::shared_ptr<CacheGroupVO> CacheManager::GetCacheGroup(const std::string& groupID) const {
    const std::shared_ptr<CacheGroupVO>* group = m_CacheGroupVOs.find(groupID);
    return group ? *group : nullptr;
}

std::shared_ptr<CacheGroupVO> CacheManager::RequireGroup(const std::string& groupID) const {
    std::shared_ptr<CacheGroupVO> group = GetCacheGroup(groupID);
    if (!group) {
        throw std::out_of_range("[Cache Manager] - No Cache Group with ID " + groupID +
                                " exists. Did you call InitCacheGroup?");
    }
    return group;
}

std::string CacheManager::GetGroupVOPath(const std::string& groupID) const {
    return sz_CacheFolder + "/" + groupID + CACHE_GROUP_EXTENSION;
}

std::string CacheManager::GetGroupFolderPath(const std::string& groupID) const {
    return sz_CacheFolder + "/" + groupID + "/";
}

void CacheManager::InitCacheGroup(const std::string& groupID, int64_t maxBytesTotal,
                                  platform::base::TimeSpan defaultExpiry, bool expectsHashVerification) {
    if (HasCacheGroup(groupID)) {
        throw std::invalid_argument("[Cache Manager] - There is already a Cache Group with the ID " +
                                    groupID);
    }
    auto group = std::make_shared<CacheGroupVO>();
    group->ID = groupID;
    group->MaxBytesTotal = maxBytesTotal;
    group->DefaultExpiry = defaultExpiry;
    group->ExpectsHashVerification = expectsHashVerification;

    // A missing, unreadable or malformed manifest leaves the group empty.
    const std::string path = GetGroupVOPath(groupID);
    platform::io::FileSystem& files = platform::io::files();
    if (files.exists(path)) {
        auto warn = [&](const std::string& error) {
            platform::log::warning(platform::base::format(
                "[Cache Manager] - Error Trying to load GroupVO from Disk with ID {0}. Exception: {1}",
                groupID, error));
        };
        platform::Result<std::string> text = files.readAllText(path);
        if (!text) {
            warn(text.error().message);
        } else if (auto decoded = platform::codec::json::decodeInto(*group, text.value()); !decoded) {
            warn(decoded.error().message);
        }
    }
    group->AfterDecode();
    m_CacheGroupVOs.set(groupID, group);
    ValidateCacheGroup(groupID);
}

void CacheManager::ValidateCacheGroup(const std::string& groupID) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    const DateTime now = platform::clock().utcNow();
    int64_t bytesTotal = group->BytesTotal();
    for (const std::shared_ptr<CacheItemVO>& item : group->GetDateSortedItems()) {
        if (now < item->UTCExpiryDate && bytesTotal <= group->MaxBytesTotal) break;
        m_PendingItemsToDelete.push_back(item);
        bytesTotal -= item->BytesTotal;
    }
}

void CacheManager::ValidateCache() {
    std::vector<std::string> ids;
    for (const auto& [id, group] : m_CacheGroupVOs) ids.push_back(id);
    for (const std::string& id : ids) ValidateCacheGroup(id);
}

void CacheManager::UpdateItemExpiry(CacheItemVO& item) const {
    std::shared_ptr<CacheGroupVO> group = item.Group.lock();
    if (!group || group->DefaultExpiry >= CachingConstants::NO_EXPIRY) {
        item.UTCExpiryDate = DateTime(DateTime::MaxTicks, DateTimeKind::Utc);
        return;
    }
    const int64_t now = platform::clock().utcNow().ticks();
    const int64_t span = group->DefaultExpiry.ticks();
    int64_t ticks = now;
    if (span > 0) ticks = span > DateTime::MaxTicks - now ? DateTime::MaxTicks : now + span;
    if (span < 0) ticks = -span > now ? DateTime::MinTicks : now + span;
    item.UTCExpiryDate = DateTime(ticks, DateTimeKind::Utc);
}

bool CacheManager::IsFileInCache(const std::string& groupID, const std::string& itemID,
                                 bool shouldCheckForLatestVerificationHash,
                                 const std::string& expectedVerificationHash) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    std::shared_ptr<CacheItemVO> item = group->GetItem(itemID);
    if (!item) return false;
    if (shouldCheckForLatestVerificationHash && group->ExpectsHashVerification &&
        item->VerificationHash != expectedVerificationHash) {
        return false;
    }
    return platform::io::files().exists(item->DiskFilePath);
}

std::string CacheManager::GetAbsolutePathToFileInCache(const std::string& groupID,
                                                       const std::string& itemID) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    std::shared_ptr<CacheItemVO> item = group->GetItem(itemID);
    if (!item) {
        throw std::out_of_range(
            "[Cache Manager] - No Cache Item with ID " + itemID + " in Group " + groupID +
            " exists. Did you check IsFileInCache or save the file via SaveFileToCache first?");
    }
    return item->DiskFilePath;
}

void CacheManager::Refuse(std::function<void()> answer) {
    if (!m_UpdateHandle) return;
    std::weak_ptr<platform::LifeToken> life = lifeToken();
    m_UpdateHandle->CallLaterFrames(1, [this, life, answer = std::move(answer)] {
        if (!platform::isLive(life) || IsDisposed()) return;
        answer();
    });
}

void CacheManager::LoadFileFromCache(const std::string& groupID, const std::string& itemID,
                                     LoadedFromCacheCallback onLoadedFromCache,
                                     const std::string& expectedVerificationHash) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    std::shared_ptr<CacheItemVO> item = group->GetItem(itemID);
    auto refuse = [&](CacheErrorEnum error) {
        Refuse([callback = std::move(onLoadedFromCache), error, text = ItemText(groupID, itemID)] {
            if (callback) callback(false, nullptr, error, text);
        });
    };
    if (!item) {
        refuse(CacheErrorEnum::NOT_IN_CACHE_GROUP);
        return;
    }
    if (group->ExpectsHashVerification && item->VerificationHash != expectedVerificationHash) {
        m_PendingItemsToDelete.push_back(item);
        refuse(CacheErrorEnum::VERIFICATION_HASH_DOESNT_MATCH);
        return;
    }
    UpdateItemExpiry(*item);
    if (onLoadedFromCache) item->OnLoadedFromCache.push_back(std::move(onLoadedFromCache));
    m_PendingItemsToLoad.push_back(item);
}

void CacheManager::SaveFileToCache(const std::string& groupID, const std::string& itemID, ByteArray bytes,
                                   SavedToCacheCallback onSavedToCache) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    if (!bytes || bytes->empty()) {
        Refuse([callback = std::move(onSavedToCache), text = ItemText(groupID, itemID)] {
            if (callback) callback(false, CacheErrorEnum::FILE_HAS_NO_BYTES, text);
        });
        return;
    }
    // The id becomes a file name inside the group's folder and nothing else.
    if (!CacheGroupVO::IsValidItemID(itemID)) {
        Refuse([callback = std::move(onSavedToCache), text = ItemText(groupID, itemID)] {
            if (callback) callback(false, CacheErrorEnum::EXCEPTION_RAISED, "Invalid item ID. " + text);
        });
        return;
    }
    std::shared_ptr<CacheItemVO> item = group->GetItem(itemID);
    const bool inGroup = item != nullptr;
    if (!item) {
        item = std::make_shared<CacheItemVO>();
        item->ID = itemID;
    }
    // The first save of a run of saves remembers what the disk holds, for a failed write.
    if (!item->m_StateOnDisk) item->m_StateOnDisk = item->CurrentState(inGroup);
    if (!inGroup) group->AddItem(item);

    const int64_t previousBytes = item->BytesTotal;
    item->FileBytesToBeSaved = bytes;
    item->BytesTotal = int64_t(bytes->size());
    group->ReplaceItemBytes(previousBytes, item->BytesTotal);
    if (group->ExpectsHashVerification)
        item->VerificationHash = security::xxHashUtil::xxHashToHexString(*bytes);
    UpdateItemExpiry(*item);
    if (onSavedToCache) item->OnSavedToCache.push_back(std::move(onSavedToCache));
    m_PendingItemsToSave.push_back(item);
}

void CacheManager::DeleteFileFromCache(const std::string& groupID, const std::string& itemID,
                                       DeletedFromCacheCallback onDeletedFromCache) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    std::shared_ptr<CacheItemVO> item = group->GetItem(itemID);
    if (!item) {
        Refuse([callback = std::move(onDeletedFromCache), text = ItemText(groupID, itemID)] {
            if (callback) callback(false, CacheErrorEnum::NOT_IN_CACHE_GROUP, text);
        });
        return;
    }
    if (onDeletedFromCache) item->OnDeletedFromCache.push_back(std::move(onDeletedFromCache));
    m_PendingItemsToDelete.push_back(item);
}

void CacheManager::DeleteCacheGroup(const std::string& groupID) {
    std::shared_ptr<CacheGroupVO> group = RequireGroup(groupID);
    m_PendingGroupFilesToBeDeleted.push_back(GetGroupVOPath(groupID));
    m_PendingGroupFilesToBeDeleted.push_back(GetGroupFolderPath(groupID));
    m_CacheGroupVOs.erase(groupID);
    // Its manifest must not be written again.
    std::erase(m_DirtyCacheGroups, group);
}

void CacheManager::MarkDirty(const std::shared_ptr<CacheItemVO>& item) {
    std::shared_ptr<CacheGroupVO> group = item->Group.lock();
    // A group deleted meanwhile keeps no manifest.
    if (!group || GetCacheGroup(group->ID) != group) return;
    if (std::find(m_DirtyCacheGroups.begin(), m_DirtyCacheGroups.end(), group) == m_DirtyCacheGroups.end()) {
        m_DirtyCacheGroups.push_back(group);
    }
}

void CacheManager::HandleOnUpdate() {
    if (!m_LoadFromDiskCommand && !m_PendingItemsToLoad.empty()) {
        TakeBatch(m_PendingItemsToLoad, m_ItemsBeingLoaded);
        std::vector<std::string> paths;
        for (const std::shared_ptr<CacheItemVO>& item : m_ItemsBeingLoaded) {
            paths.push_back(item->DiskFilePath);
            m_LoadCallbacksInBatch.push_back(std::exchange(item->OnLoadedFromCache, {}));
        }
        m_LoadFromDiskCommand = std::make_shared<LoadFromDiskCommand>(paths);
        m_LoadFromDiskCommand->OnComplete.add(this, &CacheManager::HandleLoadFilesFromDiskCommandComplete);
        m_LoadFromDiskCommand->Execute();
    }
    if (!m_DeleteFromDiskCommand && !m_PendingItemsToDelete.empty()) {
        TakeBatch(m_PendingItemsToDelete, m_ItemsBeingDeleted);
        std::vector<std::string> paths;
        for (const std::shared_ptr<CacheItemVO>& item : m_ItemsBeingDeleted) {
            paths.push_back(item->DiskFilePath);
            m_DeleteCallbacksInBatch.push_back(std::exchange(item->OnDeletedFromCache, {}));
        }
        m_DeleteFromDiskCommand = std::make_shared<DeleteFromDiskCommand>(paths);
        m_DeleteFromDiskCommand->OnComplete.add(this,
                                                &CacheManager::HandleDeleteFilesFromDiskCommandComplete);
        m_DeleteFromDiskCommand->Execute();
    }
    if (!m_SaveToDiskCommand && !m_PendingItemsToSave.empty()) {
        TakeBatch(m_PendingItemsToSave, m_ItemsBeingSaved);
        auto fileData = std::make_shared<AbstractFileSystemInteractionCommand::FileDataTable>();
        for (const std::shared_ptr<CacheItemVO>& item : m_ItemsBeingSaved) {
            fileData->set(item->DiskFilePath, item->FileBytesToBeSaved);
            item->m_StateBeingSaved = item->CurrentState(true);
            m_SaveCallbacksInBatch.push_back(std::exchange(item->OnSavedToCache, {}));
        }
        m_SaveToDiskCommand = std::make_shared<SaveToDiskCommand>(fileData);
        m_SaveToDiskCommand->OnComplete.add(this, &CacheManager::HandleSaveFilesFromDiskCommandComplete);
        m_SaveToDiskCommand->Execute();
    }
    if (!m_DeleteGroupFromDiskCommand && !m_PendingGroupFilesToBeDeleted.empty()) {
        m_DeleteGroupFromDiskCommand =
            std::make_shared<DeleteFromDiskCommand>(std::exchange(m_PendingGroupFilesToBeDeleted, {}));
        m_DeleteGroupFromDiskCommand->OnComplete.add(
            this, &CacheManager::HandleDeleteGroupFilesFromDiskCommandComplete);
        m_DeleteGroupFromDiskCommand->Execute();
    }
}

// The batch handlers settle the items, the queues and the manifests first and answer the
// requesters last, so a callback that throws or makes new requests finds the cache consistent.

void CacheManager::HandleLoadFilesFromDiskCommandComplete(void*, const EventArgs&) {
    std::shared_ptr<LoadFromDiskCommand> command = std::exchange(m_LoadFromDiskCommand, nullptr);
    Items items = std::exchange(m_ItemsBeingLoaded, {});
    auto callbacks = std::exchange(m_LoadCallbacksInBatch, {});
    const bool success = command->WasSuccessful();
    const std::string text = ErrorText(*command);

    struct Reply {
        bool success;
        ByteArray bytes;
        CacheErrorEnum error;
        std::string text;
    };
    std::vector<Reply> replies;
    for (const std::shared_ptr<CacheItemVO>& item : items) {
        ByteArray bytes = command->GetFileData(item->DiskFilePath);
        std::shared_ptr<CacheGroupVO> group = item->Group.lock();
        // A file changed on disk no longer matches its recorded hash: it is refused and deleted.
        if (bytes && group && group->ExpectsHashVerification &&
            item->VerificationHash != security::xxHashUtil::xxHashToHexString(*bytes)) {
            replies.push_back({false, nullptr, CacheErrorEnum::VERIFICATION_HASH_DOESNT_MATCH,
                               ItemText(group->ID, item->ID)});
            m_PendingItemsToDelete.push_back(item);
        } else {
            replies.push_back({success, std::move(bytes), CacheErrorEnum::EXCEPTION_RAISED, text});
        }
        MarkDirty(item);
    }
    SaveDirtyGroupVOsToDisk();
    for (size_t i = 0; i < replies.size(); ++i) {
        Answer(callbacks[i], replies[i].success, replies[i].bytes, replies[i].error, replies[i].text);
    }
}

void CacheManager::HandleDeleteFilesFromDiskCommandComplete(void*, const EventArgs&) {
    std::shared_ptr<DeleteFromDiskCommand> command = std::exchange(m_DeleteFromDiskCommand, nullptr);
    Items items = std::exchange(m_ItemsBeingDeleted, {});
    auto callbacks = std::exchange(m_DeleteCallbacksInBatch, {});
    const bool success = command->WasSuccessful();
    const std::string text = ErrorText(*command);

    for (size_t i = 0; i < items.size(); ++i) {
        // An item whose file could not be deleted stays, so the manifest keeps naming that file.
        if (EntryWentThrough(*command, i)) {
            if (std::shared_ptr<CacheGroupVO> group = items[i]->Group.lock()) group->RemoveItem(items[i]);
        }
        MarkDirty(items[i]);
    }
    SaveDirtyGroupVOsToDisk();
    for (auto& answers : callbacks) Answer(answers, success, CacheErrorEnum::EXCEPTION_RAISED, text);
}

void CacheManager::HandleSaveFilesFromDiskCommandComplete(void*, const EventArgs&) {
    std::shared_ptr<SaveToDiskCommand> command = std::exchange(m_SaveToDiskCommand, nullptr);
    Items items = std::exchange(m_ItemsBeingSaved, {});
    auto callbacks = std::exchange(m_SaveCallbacksInBatch, {});
    const bool success = command->WasSuccessful();
    const std::string text = ErrorText(*command);

    for (size_t i = 0; i < items.size(); ++i) {
        CacheItemVO& item = *items[i];
        if (EntryWentThrough(*command, i)) item.m_StateOnDisk = item.m_StateBeingSaved;
        item.m_StateBeingSaved.reset();
        // A newer save of the item waits for the next batch; it keeps its bytes and its state.
        if (!Contains(m_PendingItemsToSave, items[i])) {
            std::shared_ptr<CacheGroupVO> group = item.Group.lock();
            const std::optional<CacheItemVO::RecordedState> onDisk =
                std::exchange(item.m_StateOnDisk, std::nullopt);
            if (!EntryWentThrough(*command, i) && onDisk && group) {
                // The old file is still whole (or there is none): the item goes back to it.
                if (!onDisk->InGroup) {
                    group->RemoveItem(items[i]);
                } else if (group->GetItem(item.ID) == items[i]) {
                    group->ReplaceItemBytes(item.BytesTotal, onDisk->BytesTotal);
                    item.BytesTotal = onDisk->BytesTotal;
                    item.VerificationHash = onDisk->VerificationHash;
                    item.UTCExpiryDate = onDisk->UTCExpiryDate;
                }
            }
            item.FileBytesToBeSaved.reset();
        }
        MarkDirty(items[i]);
    }
    SaveDirtyGroupVOsToDisk();
    for (auto& answers : callbacks) Answer(answers, success, CacheErrorEnum::EXCEPTION_RAISED, text);
}

void CacheManager::HandleDeleteGroupFilesFromDiskCommandComplete(void*, const EventArgs&) {
    m_DeleteGroupFromDiskCommand.reset();
}

void CacheManager::SaveDirtyGroupVOsToDisk() {
    platform::io::FileSystem& files = platform::io::files();
    for (const std::shared_ptr<CacheGroupVO>& group : m_DirtyCacheGroups) {
        const std::string json = platform::codec::json::encode(*group);
        // Replaced through a temporary file: a failed write keeps the old manifest whole.
        platform::Result<void> written = files.writeAtomic(
            GetGroupVOPath(group->ID),
            platform::io::ByteView(reinterpret_cast<const uint8_t*>(json.data()), json.size()));
        if (!written) {
            platform::log::warning(platform::base::format(
                "[Cache Manager] - Error Trying to save GroupVO to Disk with ID {0}. Exception: {1}",
                group->ID, written.error().message));
        }
    }
    m_DirtyCacheGroups.clear();
}

void CacheManager::DisposeSelf() {
    SaveDirtyGroupVOsToDisk();
    m_PendingItemsToLoad.clear();
    m_PendingItemsToSave.clear();
    m_PendingItemsToDelete.clear();
    m_ItemsBeingLoaded.clear();
    m_ItemsBeingSaved.clear();
    m_ItemsBeingDeleted.clear();
    m_LoadCallbacksInBatch.clear();
    m_SaveCallbacksInBatch.clear();
    m_DeleteCallbacksInBatch.clear();
    m_PendingGroupFilesToBeDeleted.clear();
    // Disposed commands never complete, so no answer arrives afterwards.
    auto dispose = [](auto& command) {
        if (auto running = std::exchange(command, nullptr)) running->Dispose();
    };
    dispose(m_LoadFromDiskCommand);
    dispose(m_SaveToDiskCommand);
    dispose(m_DeleteFromDiskCommand);
    dispose(m_DeleteGroupFromDiskCommand);
    if (m_UpdateHandle) m_UpdateHandle->OnUpdate.remove(this, &CacheManager::HandleOnUpdate);
    m_UpdateHandle.reset();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
