#pragma once
// The process-wide registry of the asset layer: library records by key, the assets of the packages
// in memory by key, package handles by lookup id, open archives, the file cache of downloaded
// archives and the update handle "Asset Manager" on which all asset work is polled.
//
// Callers bring libraries into memory with library handles and then ask for assets and components
// by asset key. Unmanaged results are fresh copies owned by the caller; managed ones are the
// package's shared copy, released when the package leaves memory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/assets/aggregate_libraries_vo.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/assets/asset_platform.hpp"
#include "framework/assets/asset_vo.hpp"
#include "framework/assets/file_system_lock.hpp"
#include "framework/assets/library_handle_error_event_args.hpp"
#include "framework/assets/library_vo.hpp"
#include "framework/assets/package_handle.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/resources.hpp"

namespace platform {
class Transform;
}

namespace velmo {

class CacheManager;
class LibraryHandle;
class UpdateHandle;

class AssetManager : public VAbstractDisposable, public std::enable_shared_from_this<AssetManager> {
public:
    // Held by the file commands for each worker batch; the asset manager never takes it.
    static inline std::mutex& FILE_SYSTEM_LOCK = velmo::g_FileSystemLock;

    ~AssetManager() override;

    // The singleton; the first use constructs it (uninitialised).
    static std::shared_ptr<AssetManager> Instance();
    // Whether a singleton exists, without making one.
    static bool HasInstance();

    // Raised when a library handle fails; the sender is the asset manager.
    TypedEventHandler<LibraryHandleErrorEventArgs> OnLibraryError;

    // Once only: keeps the mode (appending "PackageVInternal" to its list) and registers the
    // initial libraries from the built-in text resources.
    void InitAssetMode(std::shared_ptr<AssetModeVO> assetMode);
    // Registers the record, or merges its packages into the registered one of that key (a record
    // primed for deletion never changes a registered one).
    void AddLibraryVO(const std::shared_ptr<LibraryVO>& vo);
    void AddAggregateLibrariesVO(const AggregateLibrariesVO& vo);
    // Throws when no record is registered under the key.
    std::shared_ptr<LibraryVO> GetLibraryVO(const std::string& key) const;
    bool HasLibraryVO(const std::string& key) const;

    void SetDefaultLibraryAssetArchivesURL(const std::string& url);
    void SetLibraryAssetArchivesURL(const std::string& libraryKey, const std::string& url);
    // The library's address, else the default; throws when neither is set.
    std::string GetLibraryAssetArchivesURL(const std::string& libraryKey) const;

    // Every key-based accessor throws "[Asset Manager] - No AssetVO exists for key ..." for a key
    // that no package in memory registered (and for a template the engine does not know).
    template <typename T>
    std::shared_ptr<T> CreateUnmanagedAsset(const std::string& key) {
        auto [asset, package] = Resolve(key);
        return package->CreateUnmanagedAsset<T>(*asset);
    }
    template <typename T>
    void CreateUnmanagedAssetAsync(const std::string& key, std::function<void(std::shared_ptr<T>)> callback,
                                   std::function<void(float)> progressCallback = {}) {
        auto [asset, package] = Resolve(key);
        package->CreateUnmanagedAssetAsync<T>(asset, std::move(callback), std::move(progressCallback));
    }
    template <typename T>
    T* CreateUnmanagedComponent(const std::string& key) {
        auto [asset, package] = Resolve(key);
        return package->CreateUnmanagedComponent<T>(*asset);
    }
    template <typename T>
    void CreateUnmanagedComponentAsync(const std::string& key, std::function<void(T*)> callback,
                                       std::function<void(float)> progressCallback = {}) {
        auto [asset, package] = Resolve(key);
        package->CreateUnmanagedComponentAsync<T>(asset, std::move(callback), std::move(progressCallback));
    }
    template <typename T>
    std::shared_ptr<T> GetManagedAsset(const std::string& key) {
        auto [asset, package] = Resolve(key);
        return package->GetManagedAsset<T>(*asset);
    }
    template <typename T>
    T* GetManagedComponent(const std::string& key) {
        auto [asset, package] = Resolve(key);
        return package->GetManagedComponent<T>(*asset);
    }

    const std::string& CurrentAssetPlatform() const { return m_CurrentAssetPlatform; }
    const std::shared_ptr<AssetModeVO>& CurrentAssetMode() const { return m_CurrentAssetMode; }
    bool ShouldLoadExternalBundlesLocally() const { return m_ShouldLoadExternalBundlesLocally; }
    const std::shared_ptr<velmo::CacheManager>& CacheManager() const { return m_CacheManager; }
    bool IsInitialized() const { return m_IsInitialized; }

    // For the framework's own classes (package and library handles, file commands, cache).
    const std::shared_ptr<velmo::UpdateHandle>& UpdateHandle() const { return m_AssetManagerUpdateHandle; }
    std::shared_ptr<PackageHandle> GetOrCreatePackageHandle(const std::shared_ptr<PackageVO>& packageVO);
    // Throws when no handle is live for the id.
    std::shared_ptr<PackageHandle> GetLoadedPackageHandle(const std::string& packageLookupID) const;
    bool HasPackageHandle(const std::string& packageLookupID) const;
    void RegisterAssetArchive(const std::string& key, std::shared_ptr<platform::Archive> archive);
    void UnloadAssetArchive(const std::string& key);
    bool HasAssetArchive(const std::string& key) const;
    void RegisterLibraryHandle(LibraryHandle& libraryHandle);
    // On the next frame the engine releases the assets nothing references; one release serves
    // every request made before it runs.
    void RequestUnloadUnusedResources();
    // Whether an asset key is registered now.
    bool HasAssetVO(const std::string& key) const;
    // Moves on whenever what a key resolves to may have changed: the key lookup, the package
    // handles or a package's kept assets. Equal versions of one manager resolve every key alike.
    uint64_t LookupVersion() const { return m_LookupVersion; }
    // For package handles whose kept assets change.
    void NoteLookupChanged() { ++m_LookupVersion; }

protected:
    void DisposeSelf() override;

private:
    AssetManager();
    void Construct();
    std::shared_ptr<AssetVO> GetAssetVO(const std::string& key) const;
    std::pair<std::shared_ptr<AssetVO>, std::shared_ptr<PackageHandle>> Resolve(const std::string& key) const;
    void InitCaching();
    void InitInitialLibraries();
    void DetermineAssetPlatform();

    void HandlePackageLoadIntoMemoryComplete(void* sender, const EventArgs& args);
    void HandlePackageUnloadFromMemoryComplete(void* sender, const EventArgs& args);
    void HandlePackageRequestDispose(void* sender, const EventArgs& args);
    void HandleLibraryHandleError(void* sender, const EventArgs& args);
    void HandleUnloadUnusedResources();

    std::string m_CurrentAssetPlatform;
    std::shared_ptr<AssetModeVO> m_CurrentAssetMode;
    bool m_IsInitialized = false;
    bool m_ShouldLoadExternalBundlesLocally = false;
    uint32_t m_UnloadUnusedResourcesCallbackID = 0;
    uint64_t m_LookupVersion = 0;
    platform::base::OrderedMap<std::string, std::shared_ptr<LibraryVO>> m_GlobalLibraryVOLookup;
    platform::base::OrderedMap<std::string, std::shared_ptr<AssetVO>> m_GlobalAssetVOLookup;
    platform::base::OrderedMap<std::string, std::shared_ptr<PackageHandle>> m_GlobalPackageHandles;
    std::map<std::string, std::string> m_GlobalLibraryAssetArchivesURL;
    platform::base::OrderedMap<std::string, std::shared_ptr<platform::Archive>> m_GlobalLiveAssetArchives;
    std::string m_DefaultLibraryAssetArchivesURL;
    platform::Ref<platform::Transform> m_PackageHandleTransform;
    std::shared_ptr<velmo::UpdateHandle> m_AssetManagerUpdateHandle;
    std::shared_ptr<velmo::CacheManager> m_CacheManager;
};

}  // namespace velmo
