#include "framework/assets/asset_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "framework/assets/asset_manager_vo.hpp"
#include "framework/assets/detail/archive_cache.hpp"
#include "framework/assets/detail/asset_sources.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"

namespace velmo {

namespace {
std::shared_ptr<AssetManager> sz_instance;

const char* const INITIAL_ASSET_LIBRARIES_FOLDER = "InitialAssetLibraries/";
}  // namespace

PLATFORM_RESET_HOOK(velmoAssetManager) {
    sz_instance.reset();
}

std::shared_ptr<AssetManager> AssetManager::Instance() {
    if (!sz_instance) {
        std::shared_ptr<AssetManager> manager(new AssetManager());
        // Published first: the cache manager made during construction reads the singleton.
        sz_instance = manager;
        manager->Construct();
    }
    return sz_instance;
}

bool AssetManager::HasInstance() {
    return sz_instance != nullptr;
}

AssetManager::AssetManager() = default;

AssetManager::~AssetManager() = default;

void AssetManager::Construct() {
    platform::Object* packageHandles = platform::createObject("[Package Handles]");
    platform::markSurvivesSceneSwitch(packageHandles);
    m_PackageHandleTransform = &packageHandles->transform();
    m_AssetManagerUpdateHandle = UpdateHandle::Create("Asset Manager");
    m_CurrentAssetPlatform = AssetPlatform::ANDROID;
    InitCaching();
}

void AssetManager::InitCaching() {
    m_CacheManager = detail::CreateArchiveCache();
}

void AssetManager::DetermineAssetPlatform() {
    m_CurrentAssetPlatform = AssetPlatform::ANDROID;
}

// Mode and library records.

void AssetManager::InitAssetMode(std::shared_ptr<AssetModeVO> assetMode) {
    if (m_IsInitialized)
        throw std::logic_error(
            "[Asset Manager] - Asset Manager is already initialized. You can override the Asset Mode in your "
            "Application class by overriding the ConfigureAssetMode method.");
    if (!assetMode) throw std::invalid_argument("[Asset Manager] - InitAssetMode needs an AssetModeVO.");
    m_CurrentAssetMode = std::move(assetMode);
    if (!m_CurrentAssetMode->PackageFallbackOrder)
        m_CurrentAssetMode->PackageFallbackOrder = std::make_shared<AssetModeVO::PackageList>();
    AssetModeVO::PackageList& order = *m_CurrentAssetMode->PackageFallbackOrder;
    if (std::find(order.begin(), order.end(), AssetModeVO::INTERNAL_FALLBACK_PACKAGE) == order.end())
        order.push_back(AssetModeVO::INTERNAL_FALLBACK_PACKAGE);
    InitInitialLibraries();
}

void AssetManager::InitInitialLibraries() {
    namespace json = platform::codec::json;
    const std::string startUpPath = std::string(INITIAL_ASSET_LIBRARIES_FOLDER) + m_CurrentAssetPlatform +
                                    "/" + project::RuntimePathConstants::RESOURCE_AssetManagerVO;
    // Without a start-up record there are no initial libraries.
    if (std::optional<std::string> text = platform::resources().text(startUpPath)) {
        auto record = json::decode<AssetManagerVO>(*text);
        if (!record)
            throw std::runtime_error("[Asset Manager] - Couldn't read " + startUpPath + ": " +
                                     record.error().message);
        for (const std::string& path : record->InitialAssetLibraries) {
            std::optional<std::string> libraryText = platform::resources().text(path);
            if (!libraryText)
                throw std::runtime_error(
                    "[Asset Manager] - Couldn't load " + path +
                    " from Resources. Did you run the Velmo > Assets > Update Asset Libraries?");
            auto library = json::decode<LibraryVO>(*libraryText);
            if (!library)
                throw std::runtime_error("[Asset Manager] - Couldn't read " + path + ": " +
                                         library.error().message);
            AddLibraryVO(std::make_shared<LibraryVO>(std::move(*library)));
        }
    }
    const std::string processedKey = project::RuntimePathConstants::LIBRARY_PROCESSED_TEMPLATES;
    if (!HasLibraryVO(processedKey)) {
        auto library = std::make_shared<LibraryVO>();
        library->Key = processedKey;
        auto package = std::make_shared<PackageVO>();
        package->Type = AssetPackageTypeEnum::INTERNAL;
        package->Key = project::RuntimePathConstants::PACKAGE_VINTERNAL;
        package->PackageLookupID = processedKey + "_" + project::RuntimePathConstants::PACKAGE_VINTERNAL;
        library->Packages.set(package->Key, package);
        AddLibraryVO(library);
    }
    m_IsInitialized = true;
}

void AssetManager::AddLibraryVO(const std::shared_ptr<LibraryVO>& vo) {
    if (!vo) return;
    std::shared_ptr<LibraryVO>* registered = m_GlobalLibraryVOLookup.find(vo->Key);
    if (!registered) {
        m_GlobalLibraryVOLookup.set(vo->Key, vo);
        return;
    }
    if (vo->IsPrimedForDeletion) return;
    for (auto& [packageKey, package] : vo->Packages) (*registered)->Packages.set(packageKey, package);
}

void AssetManager::AddAggregateLibrariesVO(const AggregateLibrariesVO& vo) {
    for (const auto& library : vo.Libraries) AddLibraryVO(library);
}

std::shared_ptr<LibraryVO> AssetManager::GetLibraryVO(const std::string& key) const {
    if (const auto* library = m_GlobalLibraryVOLookup.find(key)) return *library;
    throw std::out_of_range("[Asset Manager] - No LibraryVO exists for key " + key +
                            ". Are you the sure you added the LibraryVO?");
}

bool AssetManager::HasLibraryVO(const std::string& key) const {
    return m_GlobalLibraryVOLookup.contains(key);
}

// Archive addresses.

void AssetManager::SetDefaultLibraryAssetArchivesURL(const std::string& url) {
    m_DefaultLibraryAssetArchivesURL = url;
}

void AssetManager::SetLibraryAssetArchivesURL(const std::string& libraryKey, const std::string& url) {
    m_GlobalLibraryAssetArchivesURL[libraryKey] = url;
}

std::string AssetManager::GetLibraryAssetArchivesURL(const std::string& libraryKey) const {
    auto it = m_GlobalLibraryAssetArchivesURL.find(libraryKey);
    if (it != m_GlobalLibraryAssetArchivesURL.end()) return it->second;
    if (!m_DefaultLibraryAssetArchivesURL.empty()) return m_DefaultLibraryAssetArchivesURL;
    throw std::logic_error("[Asset Manager] - No Asset Archive URL was found for Library with key " +
                           libraryKey +
                           " and no default was set. Did you call SetDefaultLibraryAssetArchivesURL or "
                           "SetLibraryAssetArchivesURL?");
}

// Assets.

std::shared_ptr<AssetVO> AssetManager::GetAssetVO(const std::string& key) const {
    if (const auto* asset = m_GlobalAssetVOLookup.find(key)) return *asset;
    throw std::out_of_range(detail::NoAssetVOMessage(key));
}

bool AssetManager::HasAssetVO(const std::string& key) const {
    return m_GlobalAssetVOLookup.contains(key);
}

std::pair<std::shared_ptr<AssetVO>, std::shared_ptr<PackageHandle>> AssetManager::Resolve(
    const std::string& key) const {
    std::shared_ptr<AssetVO> asset = GetAssetVO(key);
    return {asset, GetLoadedPackageHandle(asset->RuntimePackageLookupID)};
}

// Package handles.

std::shared_ptr<PackageHandle> AssetManager::GetOrCreatePackageHandle(
    const std::shared_ptr<PackageVO>& packageVO) {
    if (const auto* existing = m_GlobalPackageHandles.find(packageVO->PackageLookupID)) return *existing;
    auto handle = std::make_shared<PackageHandle>(packageVO, m_PackageHandleTransform.get());
    handle->OnLoadIntoMemoryComplete.add(this, &AssetManager::HandlePackageLoadIntoMemoryComplete);
    handle->OnRequestDispose.add(this, &AssetManager::HandlePackageRequestDispose);
    m_GlobalPackageHandles.set(packageVO->PackageLookupID, handle);
    NoteLookupChanged();
    return handle;
}

std::shared_ptr<PackageHandle> AssetManager::GetLoadedPackageHandle(
    const std::string& packageLookupID) const {
    if (const auto* handle = m_GlobalPackageHandles.find(packageLookupID)) return *handle;
    throw std::out_of_range("[Asset Manager] - No PackageHandle exists for Package Lookup ID " +
                            packageLookupID + ". Are you the sure the Library has been loaded?");
}

bool AssetManager::HasPackageHandle(const std::string& packageLookupID) const {
    return m_GlobalPackageHandles.contains(packageLookupID);
}

void AssetManager::HandlePackageLoadIntoMemoryComplete(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    // Registered once per transition into memory, however many library handles load it.
    package->OnLoadIntoMemoryComplete.remove(this, &AssetManager::HandlePackageLoadIntoMemoryComplete);
    package->OnUnloadFromMemoryComplete.add(this, &AssetManager::HandlePackageUnloadFromMemoryComplete);
    NoteLookupChanged();
    const GlobalAssetLookupMergeRuleEnum rule = package->GlobalAssetLookupMergeRule();
    const std::string& lookupID = package->PackageVO()->PackageLookupID;
    for (auto& [key, asset] : package->PackageVO()->Assets) {
        if (!asset) continue;
        const bool present = m_GlobalAssetVOLookup.contains(asset->Key);
        if (rule == GlobalAssetLookupMergeRuleEnum::IGNORE_DUPLICATES && present) continue;
        if (rule == GlobalAssetLookupMergeRuleEnum::ERROR_ON_DUPLICATE && present)
            throw std::logic_error("[Asset Manager] - Trying to add AssetVO with key " + asset->Key +
                                   " but it already exists in the lookup!");
        asset->RuntimePackageLookupID = lookupID;
        m_GlobalAssetVOLookup.set(asset->Key, asset);
    }
}

void AssetManager::HandlePackageUnloadFromMemoryComplete(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    package->OnUnloadFromMemoryComplete.remove(this, &AssetManager::HandlePackageUnloadFromMemoryComplete);
    package->OnLoadIntoMemoryComplete.add(this, &AssetManager::HandlePackageLoadIntoMemoryComplete);
    NoteLookupChanged();
    const std::string& lookupID = package->PackageVO()->PackageLookupID;
    for (auto& [key, asset] : package->PackageVO()->Assets) {
        if (!asset) continue;
        const auto* entry = m_GlobalAssetVOLookup.find(asset->Key);
        if (entry && *entry && (*entry)->RuntimePackageLookupID == lookupID)
            m_GlobalAssetVOLookup.erase(asset->Key);
    }
}

void AssetManager::HandlePackageRequestDispose(void* sender, const EventArgs&) {
    auto* package = static_cast<PackageHandle*>(sender);
    package->OnRequestDispose.remove(this, &AssetManager::HandlePackageRequestDispose);
    std::shared_ptr<PackageHandle> keep = package->weak_from_this().lock();
    const std::string lookupID = package->PackageVO()->PackageLookupID;
    const auto* registered = m_GlobalPackageHandles.find(lookupID);
    if (registered && registered->get() == package) m_GlobalPackageHandles.erase(lookupID);
    NoteLookupChanged();
    package->Dispose();
}

// Live archives.

void AssetManager::RegisterAssetArchive(const std::string& key, std::shared_ptr<platform::Archive> archive) {
    if (m_GlobalLiveAssetArchives.contains(key))
        throw std::logic_error(
            "Tried to add Asset Archive with key " + key +
            " but it already exists. This is a temporary exception to track this behviour down");
    m_GlobalLiveAssetArchives.set(key, std::move(archive));
}

void AssetManager::UnloadAssetArchive(const std::string& key) {
    const auto* archive = m_GlobalLiveAssetArchives.find(key);
    if (!archive)
        throw std::logic_error(
            "Tried to unload an asset archive that doesn't exist in the global lookup with key " + key +
            ". This is a temp error in order to track down this behaviour.");
    if (*archive) (*archive)->unload(false);
    m_GlobalLiveAssetArchives.erase(key);
}

bool AssetManager::HasAssetArchive(const std::string& key) const {
    return m_GlobalLiveAssetArchives.contains(key);
}

// Library handles.

void AssetManager::RegisterLibraryHandle(LibraryHandle& libraryHandle) {
    libraryHandle.OnError.add(this, &AssetManager::HandleLibraryHandleError);
}

void AssetManager::HandleLibraryHandleError(void* sender, const EventArgs&) {
    auto* handle = static_cast<LibraryHandle*>(sender);
    if (!OnLibraryError.empty()) {
        std::shared_ptr<AssetManager> self = weak_from_this().lock();
        OnLibraryError.raise(this, LibraryHandleErrorEventArgs(handle));
        return;
    }
    throw std::runtime_error(
        "[Asset Manager] - Library Handle errored with " + handle->ErrorReason() +
        " and the application wasn't trying to handle it. Please listen to OnLibraryError and "
        "handle accordingly.");
}

// Release of unreferenced engine assets.

void AssetManager::RequestUnloadUnusedResources() {
    if (m_UnloadUnusedResourcesCallbackID != UpdateHandle::UNSET_CALL_ID || !m_AssetManagerUpdateHandle)
        return;
    std::weak_ptr<AssetManager> weak = weak_from_this();
    m_UnloadUnusedResourcesCallbackID = m_AssetManagerUpdateHandle->CallLaterFrames(1, [weak] {
        if (auto self = weak.lock()) self->HandleUnloadUnusedResources();
    });
}

void AssetManager::HandleUnloadUnusedResources() {
    m_UnloadUnusedResourcesCallbackID = UpdateHandle::UNSET_CALL_ID;
    platform::resources().unloadUnused();
}

// Disposal.

void AssetManager::DisposeSelf() {
    OnLibraryError.clear();
    NoteLookupChanged();
    // A later Instance() makes a new, uninitialised manager. Callers reach Dispose through a
    // shared reference of their own, which keeps this object alive through the call.
    if (sz_instance.get() == this) sz_instance.reset();
    for (auto& [key, archive] : m_GlobalLiveAssetArchives) {
        if (archive) archive->unload(true);
    }
    m_GlobalLiveAssetArchives.clear();
    if (m_AssetManagerUpdateHandle) m_AssetManagerUpdateHandle->Dispose();
    m_AssetManagerUpdateHandle.reset();
    if (m_CacheManager) detail::DisposeArchiveCache(m_CacheManager);
    m_CacheManager.reset();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo
