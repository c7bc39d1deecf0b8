#include "framework/assets/package_handle.hpp"

#include <algorithm>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/detail/archive_cache.hpp"
#include "framework/assets/detail/archive_download.hpp"
#include "framework/assets/detail/enum_text.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/io/paths.hpp"

namespace velmo {

namespace {
std::string Format(std::string format, const std::string& a, const std::string& b = {},
                   const std::string& c = {}) {
    const std::string values[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        for (size_t at = format.find(token); at != std::string::npos;
             at = format.find(token, at + values[i].size()))
            format.replace(at, token.size(), values[i]);
    }
    return format;
}
}  // namespace

PackageHandle::PackageHandle(std::shared_ptr<velmo::PackageVO> packageVO, platform::Transform* parent)
    : m_PackageVO(std::move(packageVO)), m_AssetManager(AssetManager::Instance()) {
    m_DataState = (IsBuiltIn() || m_PackageVO->IsPrimedForDeletion) ? AssetPackageDataStateEnum::ON_DISK
                                                                    : AssetPackageDataStateEnum::NONE;
    m_AssetArchiveCachedFileName = AssetManagerUtil::GetAssetArchiveCachedFileName(*m_PackageVO);
    if (IsFileOnDisk()) m_DataState = AssetPackageDataStateEnum::ON_DISK;
    if (m_PackageVO->Type == AssetPackageTypeEnum::EXTERNAL)
        m_AssetArchiveServerFileName = AssetManagerUtil::GetAssetArchiveServerFileName(*m_PackageVO);
    platform::Object* holder =
        platform::createObject("[Package Handle - " + m_PackageVO->PackageLookupID + "]", parent);
    m_PackageHandleTransform = &holder->transform();
}

PackageHandle::~PackageHandle() = default;

bool PackageHandle::IsBuiltIn() const {
    return m_PackageVO && m_PackageVO->Type == AssetPackageTypeEnum::INTERNAL;
}

bool PackageHandle::IsFileOnDisk() const {
    auto manager = Manager();
    if (!manager || !manager->CacheManager()) return false;
    const std::string expected = m_PackageVO->AssetArchive ? m_PackageVO->AssetArchive->VerificationHash : "";
    return detail::IsArchiveInCache(manager->CacheManager(), m_AssetArchiveCachedFileName, true, expected);
}

platform::Object* PackageHandle::HolderObject() const {
    platform::Transform* t = m_PackageHandleTransform.get();
    return t ? &t->object() : nullptr;
}

// Assets.

std::shared_ptr<platform::Asset> PackageHandle::LoadAssetNow(const AssetVO& assetVO) {
    return detail::LoadAsset(assetVO, IsBuiltIn() ? nullptr : m_AssetArchive, !IsBuiltIn());
}

platform::Component* PackageHandle::CreateComponentNow(const AssetVO& assetVO, ComponentFinder find) {
    platform::Object* copy =
        detail::InstantiateTemplate(assetVO, IsBuiltIn() ? nullptr : m_AssetArchive, !IsBuiltIn());
    return detail::TakeComponent(copy, find);
}

std::shared_ptr<platform::Asset> PackageHandle::ManagedAsset(const AssetVO& assetVO) {
    if (const auto* entry = m_AssetCache.find(assetVO.RelativePath)) return *entry;
    std::shared_ptr<platform::Asset> asset = LoadAssetNow(assetVO);
    m_AssetCache.set(assetVO.RelativePath, asset);
    return asset;
}

platform::Component* PackageHandle::ManagedComponent(const AssetVO& assetVO, ComponentFinder find) {
    if (const auto* entry = m_ComponentCache.find(assetVO.RelativePath)) return entry->get();
    platform::Component* component = CreateComponentNow(assetVO, find);
    if (component && m_PackageHandleTransform)
        component->object().transform().setParent(m_PackageHandleTransform.get());
    m_ComponentCache.set(assetVO.RelativePath, platform::Ref<platform::Component>(component));
    return component;
}

void PackageHandle::ClearMemCache() {
    if (auto manager = Manager()) manager->NoteLookupChanged();
    m_AssetCache.clear();
    for (auto& [path, component] : m_ComponentCache) {
        if (platform::Component* c = component.get()) platform::destroy(&c->object());
    }
    m_ComponentCache.clear();
}

std::string PackageHandle::GetAssetArchiveCachedFilePath() const {
    auto manager = Manager();
    if (!manager || !manager->CacheManager()) return m_AssetArchiveCachedFileName;
    return detail::ArchiveCachePath(manager->CacheManager(), m_AssetArchiveCachedFileName);
}

std::string PackageHandle::GetAssetArchiveLocalFilePath() const {
    const char separator = project::RuntimePathConstants::DIRECTORY_SEPARATOR;
    auto manager = Manager();
    const std::string platformName = manager ? manager->CurrentAssetPlatform() : AssetPlatform::ANDROID;
    return platform::io::paths().appData() + "/" + "App" + separator + "V0GeneratedAssetArchives" +
           separator + platformName + "/" + AssetManagerUtil::GetAssetArchiveServerFileName(*m_PackageVO);
}

// Delayed calls on the asset manager's update handle; they do nothing once the handle is freed.

uint32_t PackageHandle::CallLater(float seconds, void (PackageHandle::*fn)()) {
    auto manager = Manager();
    std::shared_ptr<UpdateHandle> handle = manager ? manager->UpdateHandle() : nullptr;
    if (!handle || handle->IsDisposed()) {
        (this->*fn)();
        return UpdateHandle::UNSET_CALL_ID;
    }
    std::weak_ptr<PackageHandle> weak = weak_from_this();
    return handle->CallLaterSeconds(seconds, [weak, fn] {
        if (auto self = weak.lock()) ((*self).*fn)();
    });
}

uint32_t PackageHandle::CallNextFrame(void (PackageHandle::*fn)()) {
    auto manager = Manager();
    std::shared_ptr<UpdateHandle> handle = manager ? manager->UpdateHandle() : nullptr;
    if (!handle || handle->IsDisposed()) {
        (this->*fn)();
        return UpdateHandle::UNSET_CALL_ID;
    }
    std::weak_ptr<PackageHandle> weak = weak_from_this();
    return handle->CallLaterFrames(1, [weak, fn] {
        if (auto self = weak.lock()) ((*self).*fn)();
    });
}

// The two expiries (references and in-memory holds): a wait of scaled time after the last holder
// of one kind lets go, kept as its pending call id and its "expiring" flag.

namespace {

void CancelExpiry(uint32_t& callID, bool& expiring, const std::shared_ptr<AssetManager>& manager) {
    expiring = false;
    if (callID == UpdateHandle::UNSET_CALL_ID) return;
    if (std::shared_ptr<UpdateHandle> handle = manager ? manager->UpdateHandle() : nullptr)
        handle->CancelCall(callID);
    callID = UpdateHandle::UNSET_CALL_ID;
}

// schedule() makes the delayed call and returns its id. Without an update handle the call runs at
// once and ends the wait before the id comes back.
template <typename Schedule>
void StartExpiry(uint32_t& callID, bool& expiring, const std::shared_ptr<AssetManager>& manager,
                 Schedule schedule) {
    CancelExpiry(callID, expiring, manager);
    expiring = true;
    callID = UpdateHandle::UNSET_CALL_ID;
    const uint32_t id = schedule();
    if (expiring) callID = id;
}

}  // namespace

void PackageHandle::StartReferenceExpiry() {
    StartExpiry(m_ReferenceExpirationUpdateCallID, m_IsReferenceExpiring, Manager(), [this] {
        return CallLater(REFERENCE_EXPIRATION_SECONDS, &PackageHandle::HandleReferenceExpired);
    });
}

void PackageHandle::CancelReferenceExpiry() {
    CancelExpiry(m_ReferenceExpirationUpdateCallID, m_IsReferenceExpiring, Manager());
}

void PackageHandle::StartMemoryExpiry() {
    StartExpiry(m_MemoryExpirationUpdateCallID, m_IsMemoryExpiring, Manager(),
                [this] { return CallLater(MEMORY_EXPIRATION_SECONDS, &PackageHandle::HandleMemoryExpired); });
}

void PackageHandle::CancelMemoryExpiry() {
    CancelExpiry(m_MemoryExpirationUpdateCallID, m_IsMemoryExpiring, Manager());
}

// References.

void PackageHandle::IncrementReferenceCount() {
    ++m_ReferenceCount;
    CancelReferenceExpiry();
}

void PackageHandle::DecrementReferenceCount() {
    if (m_ReferenceCount == 1) StartReferenceExpiry();
    m_ReferenceCount = std::max(0, m_ReferenceCount - 1);
}

void PackageHandle::HandleReferenceExpired() {
    m_ReferenceExpirationUpdateCallID = UpdateHandle::UNSET_CALL_ID;
    if (!m_IsReferenceExpiring) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    if (auto manager = Manager()) manager->RequestUnloadUnusedResources();
    m_IsReferenceExpiring = false;
    EventHandlerExtensions::Dispatch(OnRequestDispose, this);
}

// Memory.

void PackageHandle::IncrementInMemoryCount() {
    ++m_InMemoryCount;
}

void PackageHandle::DecrementInMemoryCount() {
    if (m_InMemoryCount == 1) StartMemoryExpiry();
    m_InMemoryCount = std::max(0, m_InMemoryCount - 1);
}

void PackageHandle::LoadIntoMemory(GlobalAssetLookupMergeRuleEnum mergeRule) {
    m_GlobalAssetLookupMergeRule = mergeRule;
    const int32_t previousCount = m_InMemoryCount;
    IncrementInMemoryCount();
    if (m_IsMemoryExpiring) {
        CancelMemoryExpiry();
        if (m_State == PackageHandleStateEnum::IS_LOADING_INTO_MEMORY) return;
        if (m_DataState == AssetPackageDataStateEnum::IN_MEMORY || IsBuiltIn()) {
            m_State = PackageHandleStateEnum::IS_LOADING_INTO_MEMORY;
            CallNextFrame(&PackageHandle::CompleteLoadIntoMemory);
            return;
        }
        // The expiring holds never got the archive open (it failed): open it afresh.
    }
    if (m_State == PackageHandleStateEnum::IS_LOADING_INTO_MEMORY) return;
    m_State = PackageHandleStateEnum::IS_LOADING_INTO_MEMORY;
    if (previousCount == 0 && m_DataState != AssetPackageDataStateEnum::IN_MEMORY && !IsBuiltIn()) {
        if (m_DataState == AssetPackageDataStateEnum::ON_DISK) {
            m_LMProgress = 0.0f;
            try {
                m_AssetArchiveFilePath = GetAssetArchiveCachedFilePath();
            } catch (const std::exception&) {
                // The cache no longer holds the file: the opening fails and reports it.
                m_AssetArchiveFilePath.clear();
            }
            auto manager = Manager();
            std::shared_ptr<UpdateHandle> handle = manager ? manager->UpdateHandle() : nullptr;
            if (handle) handle->OnUpdate.add(this, &PackageHandle::HandleArchivePoll);
            m_AssetArchiveCreateRequest = platform::resources().openArchiveAsync(m_AssetArchiveFilePath);
            return;
        }
        // The failed load takes no hold.
        m_State = PackageHandleStateEnum::IDLE;
        m_InMemoryCount = previousCount;
        throw std::logic_error(
            Format("[Velmo - Package Handle] - Package with Lookup ID {0} and State {1} is trying to load "
                   "from disk into "
                   "memory but it doesn't exist! Did you download the file?",
                   m_PackageVO->PackageLookupID, detail::EnumText(m_DataState)));
    }
    CallNextFrame(&PackageHandle::CompleteLoadIntoMemory);
}

void PackageHandle::CompleteLoadIntoMemory() {
    if (IsDisposed()) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_DataState = AssetPackageDataStateEnum::IN_MEMORY;
    m_State = PackageHandleStateEnum::IDLE;
    EventHandlerExtensions::Dispatch(OnLoadIntoMemoryComplete, this);
}

void PackageHandle::HandleArchivePoll() {
    auto manager = Manager();
    if (!m_AssetArchiveCreateRequest || !manager) return;
    if (!m_AssetArchiveCreateRequest->isDone()) {
        m_LMProgress = m_AssetArchiveCreateRequest->progress();
        return;
    }
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    if (std::shared_ptr<UpdateHandle> handle = manager->UpdateHandle())
        handle->OnUpdate.remove(this, &PackageHandle::HandleArchivePoll);
    std::shared_ptr<platform::Archive> archive = m_AssetArchiveCreateRequest->archive();
    m_AssetArchiveCreateRequest.reset();
    if (!archive) {
        m_ErrorReason = Format(
            "Package with Lookup ID {0} and State {1} tried to create an AssetArchive at file path {2} but "
            "there was an "
            "error. You might have the wrong file path or the file is not actually an asset archive.",
            m_PackageVO->PackageLookupID, detail::EnumText(m_DataState), m_AssetArchiveFilePath);
        if (m_State == PackageHandleStateEnum::IS_LOADING_INTO_MEMORY) {
            m_State = PackageHandleStateEnum::IDLE;
            m_ErrorCode = PackageHandleErrorEnum::LOAD_INTO_MEMORY;
            EventHandlerExtensions::Dispatch(OnError, this);
        }
    } else if (m_InMemoryCount > 0) {
        manager->RegisterAssetArchive(m_PackageVO->PackageLookupID, archive);
        m_AssetArchive = archive;
        m_LMProgress = 1.0f;
        m_DataState = AssetPackageDataStateEnum::IN_MEMORY;
        m_State = PackageHandleStateEnum::IDLE;
        EventHandlerExtensions::Dispatch(OnLoadIntoMemoryComplete, this);
    } else {
        // Every holder let go while the file was opening: close it again, so that the next load
        // opens it afresh under the same lookup id.
        archive->unload(false);
    }
    m_State = PackageHandleStateEnum::IDLE;
}

void PackageHandle::UnloadFromMemory() {
    DecrementInMemoryCount();
}

void PackageHandle::HandleMemoryExpired() {
    m_MemoryExpirationUpdateCallID = UpdateHandle::UNSET_CALL_ID;
    if (!m_IsMemoryExpiring) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    auto manager = Manager();
    ClearMemCache();
    if (m_AssetArchive) {
        if (manager && !manager->IsDisposed()) manager->UnloadAssetArchive(m_PackageVO->PackageLookupID);
        m_AssetArchive.reset();
    }
    m_AssetArchiveBytes.reset();
    if (manager) manager->RequestUnloadUnusedResources();
    m_DataState = AssetPackageDataStateEnum::ON_DISK;
    m_IsMemoryExpiring = false;
    EventHandlerExtensions::Dispatch(OnUnloadFromMemoryComplete, this);
}

// Disk.

void PackageHandle::DownloadToDisk() {
    if (m_State == PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    m_State = PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK;
    if (m_DataState != AssetPackageDataStateEnum::NONE) {
        CallNextFrame(&PackageHandle::CompleteDownloadWithoutTransfer);
        return;
    }
    auto manager = Manager();
    std::string url;
    try {
        if (!manager) throw std::logic_error("[Velmo - Package Handle] - The Asset Manager is gone.");
        auto library = m_PackageVO->LibraryVO.lock();
        url = manager->GetLibraryAssetArchivesURL(library ? library->Key : std::string()) +
              m_AssetArchiveServerFileName;
    } catch (const std::exception& e) {
        // No address to download from: a download failure, reported one frame later.
        m_ErrorReason = e.what();
        CallNextFrame(&PackageHandle::FailDownload);
        return;
    }
    std::weak_ptr<PackageHandle> weak = weak_from_this();
    m_DownloadFileCommand = detail::ArchiveDownload::Start(
        url,
        [weak](float progress) {
            if (auto self = weak.lock()) self->m_DDProgress = progress;
        },
        [weak](const detail::ArchiveDownload::Result& result) {
            if (auto self = weak.lock())
                self->HandleDownloadComplete(result.success, result.bytes, result.errorReason);
        });
}

void PackageHandle::CompleteDownloadWithoutTransfer() {
    if (m_State != PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_State = PackageHandleStateEnum::IDLE;
    EventHandlerExtensions::Dispatch(OnDownloadToDiskComplete, this);
}

void PackageHandle::FailDownload() {
    if (m_State != PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_State = PackageHandleStateEnum::IDLE;
    m_ErrorCode = PackageHandleErrorEnum::DOWNLOAD_TO_DISK;
    EventHandlerExtensions::Dispatch(OnError, this);
}

void PackageHandle::HandleDownloadComplete(bool success, const ByteArray& bytes,
                                           const std::string& errorReason) {
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    if (m_DownloadFileCommand) m_DownloadFileCommand->Cancel();
    m_DownloadFileCommand.reset();
    if (!success) {
        m_ErrorReason = "Download File Command Failed: " + errorReason;
        FailDownload();
        return;
    }
    m_AssetArchiveBytes = bytes;
    auto manager = Manager();
    if (!manager || !manager->CacheManager()) return;
    std::weak_ptr<PackageHandle> weak = weak_from_this();
    detail::SaveArchiveToCache(manager->CacheManager(), m_AssetArchiveCachedFileName, bytes,
                               [weak](bool saved, const std::string& errorName) {
                                   if (auto s = weak.lock()) s->HandleSavedToCache(saved, errorName);
                               });
}

void PackageHandle::HandleSavedToCache(bool success, const std::string& errorName) {
    if (m_State != PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    if (success) {
        m_ErrorReason.clear();
        CallNextFrame(&PackageHandle::CompleteSavedDownload);
    } else {
        m_ErrorReason = "Saving File to Cache Failed: " + errorName;
        CallNextFrame(&PackageHandle::FailDownload);
    }
}

void PackageHandle::CompleteSavedDownload() {
    if (m_State != PackageHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_DDProgress = 1.0f;
    m_DataState = AssetPackageDataStateEnum::ON_DISK;
    m_State = PackageHandleStateEnum::IDLE;
    EventHandlerExtensions::Dispatch(OnDownloadToDiskComplete, this);
}

void PackageHandle::CancelDownloadToDisk() {
    m_State = PackageHandleStateEnum::IDLE;
    if (m_DownloadFileCommand) m_DownloadFileCommand->Cancel();
    m_DownloadFileCommand.reset();
}

void PackageHandle::DeleteFromDisk() {
    if (m_State == PackageHandleStateEnum::IS_DELETING_FROM_DISK) return;
    m_State = PackageHandleStateEnum::IS_DELETING_FROM_DISK;
    auto manager = Manager();
    const bool cached =
        manager && manager->CacheManager() && m_PackageVO->Type == AssetPackageTypeEnum::EXTERNAL &&
        detail::IsArchiveInCache(manager->CacheManager(), m_AssetArchiveCachedFileName, false, "");
    if (!cached) {
        CallNextFrame(&PackageHandle::CompleteDeletionWithoutFile);
        return;
    }
    std::weak_ptr<PackageHandle> weak = weak_from_this();
    detail::DeleteArchiveFromCache(manager->CacheManager(), m_AssetArchiveCachedFileName,
                                   [weak](bool deleted, const std::string& errorName) {
                                       if (auto s = weak.lock())
                                           s->HandleDeletedFromCache(deleted, errorName);
                                   });
}

void PackageHandle::HandleDeletedFromCache(bool success, const std::string& errorName) {
    if (success) {
        m_ErrorReason.clear();
        CallNextFrame(&PackageHandle::CompleteDeletion);
    } else {
        m_ErrorReason = "Delete File from Cache Failed: " + errorName;
        CallNextFrame(&PackageHandle::FailDeletion);
    }
}

void PackageHandle::CompleteDeletion() {
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_DDProgress = 0.0f;
    m_DataState = AssetPackageDataStateEnum::NONE;
    m_State = PackageHandleStateEnum::IDLE;
    EventHandlerExtensions::Dispatch(OnDeleteFromDiskComplete, this);
}

void PackageHandle::FailDeletion() {
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_State = PackageHandleStateEnum::IDLE;
    m_ErrorCode = PackageHandleErrorEnum::DELETE_FROM_DISK;
    EventHandlerExtensions::Dispatch(OnError, this);
}

void PackageHandle::CompleteDeletionWithoutFile() {
    std::shared_ptr<PackageHandle> self = weak_from_this().lock();
    m_State = PackageHandleStateEnum::IDLE;
    EventHandlerExtensions::Dispatch(OnDeleteFromDiskComplete, this);
}

// Disposal.

void PackageHandle::DisposeSelf() {
    auto manager = Manager();
    if (manager) {
        if (std::shared_ptr<UpdateHandle> handle = manager->UpdateHandle())
            handle->OnUpdate.remove(this, &PackageHandle::HandleArchivePoll);
    }
    if (m_AssetArchive) {
        if (manager && !manager->IsDisposed()) manager->UnloadAssetArchive(m_PackageVO->PackageLookupID);
        m_AssetArchive.reset();
    }
    m_AssetArchiveBytes.reset();
    m_AssetArchiveCreateRequest.reset();
    if (m_DownloadFileCommand) m_DownloadFileCommand->Cancel();
    m_DownloadFileCommand.reset();
    ClearMemCache();
    if (platform::Transform* holder = m_PackageHandleTransform.get()) platform::destroy(&holder->object());
    m_PackageHandleTransform.reset();
    OnLoadIntoMemoryComplete.clear();
    OnUnloadFromMemoryComplete.clear();
    OnDownloadToDiskComplete.clear();
    OnDeleteFromDiskComplete.clear();
    OnRequestDispose.clear();
    OnError.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
