#include "framework/assets/library_handle.hpp"

#include <algorithm>
#include <stdexcept>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/detail/enum_text.hpp"
#include "framework/assets/package_handle.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/reset.hpp"

namespace velmo {

namespace {
platform::Ref<platform::Transform> sz_LibraryHandleCollectionTransform;

LibraryHandle::LibraryList Resolve(const std::vector<std::string>& keys) {
    std::shared_ptr<AssetManager> manager = AssetManager::Instance();
    LibraryHandle::LibraryList libraries;
    libraries.reserve(keys.size());
    for (const std::string& key : keys) libraries.push_back(manager->GetLibraryVO(key));
    return libraries;
}

const char* RefusedText(LibraryHandleStateEnum desiredState) {
    switch (desiredState) {
        case LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK:
            return "Will not download packages to disk because ";
        case LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY:
            return "Will not load packages into memory because ";
        case LibraryHandleStateEnum::IS_UNLOADING_FROM_MEMORY:
            return "Will not unload packages from memory because ";
        case LibraryHandleStateEnum::IS_DELETING_FROM_DISK:
            return "Will not delete packages from disk because ";
        default:
            return "Will not do anything because we're not checking against a valid desired state!";
    }
}

const char* ReasonText(LibraryHandleStateEnum currentState) {
    switch (currentState) {
        case LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK:
            return " we're already downloading to disk.";
        case LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY:
            return " we're already loading into memory.";
        case LibraryHandleStateEnum::IS_UNLOADING_FROM_MEMORY:
            return " we're already unloading from memory.";
        case LibraryHandleStateEnum::IS_DELETING_FROM_DISK:
            return " we're already deleting from disk.";
        default:
            return "";
    }
}
}  // namespace

PLATFORM_RESET_HOOK(velmoLibraryHandle) {
    sz_LibraryHandleCollectionTransform.reset();
}

LibraryHandle* LibraryHandle::Create(const std::string& identifier,
                                     const std::vector<std::string>& libraryKeys) {
    return Create(identifier, Resolve(libraryKeys));
}

LibraryHandle* LibraryHandle::Create(const std::string& identifier, const LibraryList& libraries) {
    std::shared_ptr<AssetManager> manager = AssetManager::Instance();
    if (!sz_LibraryHandleCollectionTransform) {
        platform::Object* collection = platform::createObject("[Library Handles]");
        platform::markSurvivesSceneSwitch(collection);
        sz_LibraryHandleCollectionTransform = &collection->transform();
    }
    platform::Object* object =
        platform::createObject("[LH] - " + identifier, sz_LibraryHandleCollectionTransform.get());
    LibraryHandle* handle = object->add<LibraryHandle>();
    handle->Initialize(identifier, libraries);
    manager->RegisterLibraryHandle(*handle);
    return handle;
}

LibraryHandle::LibraryHandle() = default;

LibraryHandle::~LibraryHandle() = default;

void LibraryHandle::Initialize(const std::string& identifier, LibraryList libraries) {
    m_Identifier = identifier;
    m_LibraryVOs = std::move(libraries);
    m_AssetManager = AssetManager::Instance();
    ComputePackageStates();
    m_DDProgress = m_PackagesLowestState != AssetPackageDataStateEnum::NONE ? 1.0f : 0.0f;
    m_LMProgress = m_PackagesLowestState == AssetPackageDataStateEnum::IN_MEMORY ? 1.0f : 0.0f;
}

void LibraryHandle::AppendPackages(const LibraryList& libraries) {
    if (!m_AssetManager) return;
    for (const std::shared_ptr<PackageVO>& package : AssetManagerUtil::GetRelevantPackageVOs(libraries)) {
        std::shared_ptr<PackageHandle> handle = m_AssetManager->GetOrCreatePackageHandle(package);
        handle->IncrementReferenceCount();
        m_PackageHandles.push_back(handle);
        m_PackageHolds.push_back(0);
    }
}

void LibraryHandle::AddLibraries(const std::vector<std::string>& libraryKeys) {
    AddLibraries(Resolve(libraryKeys));
}

void LibraryHandle::AddLibraries(const LibraryList& libraries) {
    m_LibraryVOs.insert(m_LibraryVOs.end(), libraries.begin(), libraries.end());
    if (m_IsPackageListBuilt) AppendPackages(libraries);
}

void LibraryHandle::ComputePackageStates() {
    if (!m_IsPackageListBuilt) {
        m_IsPackageListBuilt = true;
        AppendPackages(m_LibraryVOs);
    }
    if (m_PackageHandles.empty()) {
        m_PackagesLowestState = AssetPackageDataStateEnum::IN_MEMORY;
        m_PackagesHighestState = AssetPackageDataStateEnum::NONE;
        return;
    }
    m_PackagesLowestState = AssetPackageDataStateEnum::IN_MEMORY;
    m_PackagesHighestState = AssetPackageDataStateEnum::NONE;
    for (const auto& package : m_PackageHandles) {
        m_PackagesLowestState = std::min(m_PackagesLowestState, package->DataState());
        m_PackagesHighestState = std::max(m_PackagesHighestState, package->DataState());
    }
}

bool LibraryHandle::AreAssetsOnDisk() {
    ComputePackageStates();
    return m_PackagesLowestState != AssetPackageDataStateEnum::NONE;
}

bool LibraryHandle::AreAssetsLoaded() {
    ComputePackageStates();
    return m_PackagesLowestState == AssetPackageDataStateEnum::IN_MEMORY;
}

bool LibraryHandle::PassesStateCheck(LibraryHandleStateEnum desiredState) const {
    bool refused = false;
    if (desiredState == LibraryHandleStateEnum::IS_UNLOADING_FROM_MEMORY) {
        refused = m_State == LibraryHandleStateEnum::IS_UNLOADING_FROM_MEMORY ||
                  m_State == LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK;
    } else {
        refused = m_State != LibraryHandleStateEnum::IDLE;
    }
    if (!refused) return true;
    platform::log::warning("[Library Handle " + m_Identifier + "] - " + RefusedText(desiredState) +
                           ReasonText(m_State));
    return false;
}

void LibraryHandle::ScheduleCompletion(void (LibraryHandle::*complete)()) {
    CancelPendingCompletion();
    std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr;
    if (!handle) return;
    platform::Ref<LibraryHandle> self(this);
    m_CallFrameDelayID = handle->CallLaterFrames(1, [self, complete] {
        if (LibraryHandle* h = self.get()) {
            h->m_CallFrameDelayID = UpdateHandle::UNSET_CALL_ID;
            (h->*complete)();
        }
    });
}

void LibraryHandle::CancelPendingCompletion() {
    if (m_CallFrameDelayID == UpdateHandle::UNSET_CALL_ID) return;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->CancelCall(m_CallFrameDelayID);
    m_CallFrameDelayID = UpdateHandle::UNSET_CALL_ID;
}

void LibraryHandle::RemovePolls() {
    std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr;
    if (!handle) return;
    handle->OnUpdate.remove(this, &LibraryHandle::HandleDownloadPoll);
    handle->OnUpdate.remove(this, &LibraryHandle::HandleLoadPoll);
}

void LibraryHandle::UnsubscribeFromPackage(PackageHandle& package) {
    package.OnDownloadToDiskComplete.remove(this, &LibraryHandle::HandlePackageDownloadComplete);
    package.OnLoadIntoMemoryComplete.remove(this, &LibraryHandle::HandlePackageLoadComplete);
    package.OnDeleteFromDiskComplete.remove(this, &LibraryHandle::HandlePackageDeleteComplete);
    package.OnError.remove(this, &LibraryHandle::HandlePackageError);
}

// Download.

void LibraryHandle::DownloadToDisk(LibraryDownloadStrategyEnum downloadStrategy) {
    (void)downloadStrategy;
    if (!PassesStateCheck(LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK)) return;
    ComputePackageStates();
    m_DDCount = 0;
    m_State = LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK;
    if (m_PackageHandles.empty() || m_PackagesLowestState != AssetPackageDataStateEnum::NONE) {
        ScheduleCompletion(&LibraryHandle::CompleteDownload);
        return;
    }
    const auto packages = m_PackageHandles;
    for (const auto& package : packages) {
        package->OnDownloadToDiskComplete.add(this, &LibraryHandle::HandlePackageDownloadComplete);
        package->OnError.add(this, &LibraryHandle::HandlePackageError);
        package->DownloadToDisk();
    }
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.add(this, &LibraryHandle::HandleDownloadPoll);
}

void LibraryHandle::HandleDownloadPoll() {
    if (m_State != LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK || IsDisposed() || m_PackageHandles.empty())
        return;
    float sum = 0.0f;
    for (const auto& package : m_PackageHandles) sum += package->ProgressDownloadToDisk();
    m_DDProgress = sum / float(m_PackageHandles.size());
    EventHandlerExtensions::Dispatch(OnDownloadToDiskProgress, this);
}

void LibraryHandle::HandlePackageDownloadComplete(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    package->OnDownloadToDiskComplete.remove(this, &LibraryHandle::HandlePackageDownloadComplete);
    package->OnError.remove(this, &LibraryHandle::HandlePackageError);
    ++m_DDCount;
    if (m_DDCount == int32_t(m_PackageHandles.size())) CompleteDownload();
}

void LibraryHandle::CompleteDownload() {
    m_State = LibraryHandleStateEnum::IDLE;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.remove(this, &LibraryHandle::HandleDownloadPoll);
    m_DDProgress = 1.0f;
    ComputePackageStates();
    EventHandlerExtensions::Dispatch(OnDownloadToDiskComplete, this);
}

void LibraryHandle::CancelDownloadToDisk() {
    if (m_State != LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
    m_State = LibraryHandleStateEnum::IDLE;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.remove(this, &LibraryHandle::HandleDownloadPoll);
    const auto packages = m_PackageHandles;
    for (const auto& package : packages) {
        package->OnDownloadToDiskComplete.remove(this, &LibraryHandle::HandlePackageDownloadComplete);
        package->OnError.remove(this, &LibraryHandle::HandlePackageError);
        package->CancelDownloadToDisk();
    }
}

// Load.

void LibraryHandle::LoadIntoMemory(GlobalAssetLookupMergeRuleEnum mergeRule) {
    if (!PassesStateCheck(LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY)) return;
    ComputePackageStates();
    if (m_PackagesLowestState == AssetPackageDataStateEnum::NONE)
        throw std::logic_error(
            "[Library Handle " + m_Identifier +
            "] - Trying to load packages into Memory but one or more of them are not on disk! Did "
            "you call DownloadToDisk first?");
    m_State = LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY;
    m_DDProgress = 1.0f;
    m_LMCount = 0;
    if (m_PackageHandles.empty()) {
        ScheduleCompletion(&LibraryHandle::CompleteLoad);
        return;
    }
    const auto packages = m_PackageHandles;
    for (size_t i = 0; i < packages.size(); ++i) {
        packages[i]->OnLoadIntoMemoryComplete.add(this, &LibraryHandle::HandlePackageLoadComplete);
        packages[i]->OnError.add(this, &LibraryHandle::HandlePackageError);
        packages[i]->LoadIntoMemory(mergeRule);
        ++m_PackageHolds[i];
    }
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.add(this, &LibraryHandle::HandleLoadPoll);
}

void LibraryHandle::HandleLoadPoll() {
    // A poll removed during this frame's pass still runs once: only a running load reports.
    if (m_State != LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY || IsDisposed() || m_PackageHandles.empty())
        return;
    float sum = 0.0f;
    for (const auto& package : m_PackageHandles) sum += package->ProgressLoadIntoMemory();
    m_LMProgress = sum / float(m_PackageHandles.size());
    EventHandlerExtensions::Dispatch(OnLoadIntoMemoryProgress, this);
}

void LibraryHandle::HandlePackageLoadComplete(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    package->OnLoadIntoMemoryComplete.remove(this, &LibraryHandle::HandlePackageLoadComplete);
    package->OnError.remove(this, &LibraryHandle::HandlePackageError);
    ++m_LMCount;
    if (m_LMCount == int32_t(m_PackageHandles.size())) CompleteLoad();
}

void LibraryHandle::CompleteLoad() {
    m_State = LibraryHandleStateEnum::IDLE;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.remove(this, &LibraryHandle::HandleLoadPoll);
    m_LMProgress = 1.0f;
    ComputePackageStates();
    EventHandlerExtensions::Dispatch(OnLoadIntoMemoryComplete, this);
}

void LibraryHandle::UnloadFromMemory() {
    if (!PassesStateCheck(LibraryHandleStateEnum::IS_UNLOADING_FROM_MEMORY)) return;
    if (std::shared_ptr<UpdateHandle> handle = m_AssetManager ? m_AssetManager->UpdateHandle() : nullptr)
        handle->OnUpdate.remove(this, &LibraryHandle::HandleLoadPoll);
    const auto packages = m_PackageHandles;
    for (size_t i = 0; i < packages.size(); ++i) {
        packages[i]->OnLoadIntoMemoryComplete.remove(this, &LibraryHandle::HandlePackageLoadComplete);
        packages[i]->OnError.remove(this, &LibraryHandle::HandlePackageError);
        // Only the holds this handle took: another handle's load of a shared package stays.
        while (i < m_PackageHolds.size() && m_PackageHolds[i] > 0) {
            --m_PackageHolds[i];
            packages[i]->UnloadFromMemory();
        }
    }
}

// Delete.

void LibraryHandle::DeleteFromDisk() {
    if (!PassesStateCheck(LibraryHandleStateEnum::IS_DELETING_FROM_DISK)) return;
    ComputePackageStates();
    m_State = LibraryHandleStateEnum::IS_DELETING_FROM_DISK;
    m_DDCount = int32_t(m_PackageHandles.size());
    if (m_PackageHandles.empty() || m_PackagesHighestState == AssetPackageDataStateEnum::NONE) {
        ScheduleCompletion(&LibraryHandle::CompleteDeletion);
        return;
    }
    const auto packages = m_PackageHandles;
    for (const auto& package : packages) {
        package->OnDeleteFromDiskComplete.add(this, &LibraryHandle::HandlePackageDeleteComplete);
        package->OnError.add(this, &LibraryHandle::HandlePackageError);
        package->DeleteFromDisk();
    }
}

void LibraryHandle::HandlePackageDeleteComplete(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    package->OnDeleteFromDiskComplete.remove(this, &LibraryHandle::HandlePackageDeleteComplete);
    package->OnError.remove(this, &LibraryHandle::HandlePackageError);
    if (m_DDCount <= 0) return;
    if (--m_DDCount == 0) CompleteDeletion();
}

void LibraryHandle::CompleteDeletion() {
    m_State = LibraryHandleStateEnum::IDLE;
    m_DDProgress = 0.0f;
    ComputePackageStates();
    EventHandlerExtensions::Dispatch(OnDeleteFromDiskComplete, this);
}

// Failures.

void LibraryHandle::HandlePackageError(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    platform::Ref<LibraryHandle> self(this);
    switch (package->ErrorCode()) {
        case PackageHandleErrorEnum::DOWNLOAD_TO_DISK:
            package->OnDownloadToDiskComplete.remove(this, &LibraryHandle::HandlePackageDownloadComplete);
            package->OnError.remove(this, &LibraryHandle::HandlePackageError);
            // A package listed twice answers each entry; the first answer ends the download.
            if (m_State != LibraryHandleStateEnum::IS_DOWNLOADING_TO_DISK) return;
            m_ErrorCode = LibraryHandleErrorEnum::DOWNLOAD_TO_DISK;
            m_ErrorReason = package->ErrorReason();
            CancelDownloadToDisk();
            EventHandlerExtensions::Dispatch(OnError, this);
            return;
        case PackageHandleErrorEnum::LOAD_INTO_MEMORY:
            package->OnLoadIntoMemoryComplete.remove(this, &LibraryHandle::HandlePackageLoadComplete);
            package->OnError.remove(this, &LibraryHandle::HandlePackageError);
            if (m_State != LibraryHandleStateEnum::IS_LOADING_INTO_MEMORY) return;
            m_ErrorCode = LibraryHandleErrorEnum::LOAD_INTO_MEMORY;
            m_ErrorReason = package->ErrorReason();
            UnloadFromMemory();
            // The load is over: the handle can load again or be disposed.
            m_State = LibraryHandleStateEnum::IDLE;
            EventHandlerExtensions::Dispatch(OnError, this);
            return;
        case PackageHandleErrorEnum::DELETE_FROM_DISK: {
            package->OnDeleteFromDiskComplete.remove(this, &LibraryHandle::HandlePackageDeleteComplete);
            package->OnError.remove(this, &LibraryHandle::HandlePackageError);
            if (m_State != LibraryHandleStateEnum::IS_DELETING_FROM_DISK) return;
            m_ErrorCode = LibraryHandleErrorEnum::DELETE_FROM_DISK;
            m_ErrorReason = package->ErrorReason();
            // The failed package counts as done, so the deletion still completes (with the error
            // code set) once the others have answered.
            const bool last = m_DDCount > 0 && --m_DDCount == 0;
            if (last) m_State = LibraryHandleStateEnum::IDLE;
            EventHandlerExtensions::Dispatch(OnError, this);
            if (last && self) CompleteDeletion();
            return;
        }
        default:
            throw std::logic_error("Unrecognized Error Code " + detail::EnumText(package->ErrorCode()));
    }
}

// Disposal.

void LibraryHandle::DisposeSelf() {
    CancelDownloadToDisk();
    UnloadFromMemory();
    m_LibraryVOs.clear();
    if (m_AssetManager) {
        RemovePolls();
        CancelPendingCompletion();
        m_AssetManager.reset();
    }
    const auto packages = std::move(m_PackageHandles);
    m_PackageHandles.clear();
    m_PackageHolds.clear();
    for (const auto& package : packages) {
        package->DecrementReferenceCount();
        UnsubscribeFromPackage(*package);
    }
    OnDownloadToDiskComplete.clear();
    OnDownloadToDiskProgress.clear();
    OnLoadIntoMemoryComplete.clear();
    OnLoadIntoMemoryProgress.clear();
    OnDeleteFromDiskComplete.clear();
    OnError.clear();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo
