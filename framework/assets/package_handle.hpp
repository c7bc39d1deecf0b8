#pragma once
// The loader and cache of one package. The asset manager keeps one handle per package lookup id;
// library handles reference it and ask it to download, load, unload and delete.
//
// Holders are counted twice: references (library handles that contain it) and in-memory holds
// (loads not yet unloaded). When the last of either goes, the handle waits 2.0 s of scaled time
// before it unloads or asks to be disposed; a request within that time keeps its state.
//
// A built-in (INTERNAL) package has its assets in the built-in resources: loading only marks it
// loaded one frame later. Any other package has its assets in an archive file downloaded into
// the file cache and opened when the package loads. Every event passes the handle as sender.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/assets/asset_package_data_state_enum.hpp"
#include "framework/assets/async_asset_archive_request_component_loader.hpp"
#include "framework/assets/async_asset_archive_request_loader.hpp"
#include "framework/assets/async_resource_request_component_loader.hpp"
#include "framework/assets/async_resource_request_loader.hpp"
#include "framework/assets/detail/asset_sources.hpp"
#include "framework/assets/global_asset_lookup_merge_rule_enum.hpp"
#include "framework/assets/package_handle_error_enum.hpp"
#include "framework/assets/package_handle_state_enum.hpp"
#include "framework/assets/package_vo.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/base/ordered_map.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/resources.hpp"

namespace platform {
class Component;
class Object;
class Transform;
}  // namespace platform

namespace velmo {

class AssetManager;
namespace detail {
class ArchiveDownload;
}

class PackageHandle : public VAbstractDisposable, public std::enable_shared_from_this<PackageHandle> {
public:
    using ByteArray = std::shared_ptr<const std::vector<uint8_t>>;

    static constexpr float MEMORY_EXPIRATION_SECONDS = 2.0f;
    static constexpr float REFERENCE_EXPIRATION_SECONDS = 2.0f;

    EventHandler OnLoadIntoMemoryComplete;
    EventHandler OnUnloadFromMemoryComplete;
    EventHandler OnDownloadToDiskComplete;
    EventHandler OnDeleteFromDiskComplete;
    EventHandler OnRequestDispose;
    EventHandler OnError;

    // Only the asset manager constructs handles (held by std::shared_ptr).
    PackageHandle(std::shared_ptr<velmo::PackageVO> packageVO, platform::Transform* parent);
    ~PackageHandle() override;

    void IncrementReferenceCount();
    void DecrementReferenceCount();

    // Adds an in-memory hold and brings the package into memory. Throws when the package is
    // neither built in nor on disk.
    void LoadIntoMemory(GlobalAssetLookupMergeRuleEnum mergeRule);
    // Removes an in-memory hold.
    void UnloadFromMemory();
    void DownloadToDisk();
    void CancelDownloadToDisk();
    void DeleteFromDisk();

    // Fresh copies owned by the caller. A component is the copy's root component of type T; a copy
    // without one is destroyed and null returned.
    template <typename T>
    std::shared_ptr<T> CreateUnmanagedAsset(const AssetVO& assetVO) {
        return std::dynamic_pointer_cast<T>(LoadAssetNow(assetVO));
    }
    template <typename T>
    T* CreateUnmanagedComponent(const AssetVO& assetVO) {
        return dynamic_cast<T*>(CreateComponentNow(assetVO, &FindComponent<T>));
    }
    template <typename T>
    void CreateUnmanagedAssetAsync(const std::shared_ptr<AssetVO>& assetVO,
                                   std::function<void(std::shared_ptr<T>)> completeCallback,
                                   std::function<void(float)> progressCallback = {}) {
        std::shared_ptr<IAsyncAssetLoader> loader;
        if (IsBuiltIn()) {
            loader = std::make_shared<AsyncResourceRequestLoader<T>>(assetVO, std::move(completeCallback),
                                                                     std::move(progressCallback));
        } else {
            loader = std::make_shared<AsyncAssetArchiveRequestLoader<T>>(
                assetVO, m_AssetArchive, std::move(completeCallback), std::move(progressCallback));
        }
        loader->Load();
    }
    template <typename T>
    void CreateUnmanagedComponentAsync(const std::shared_ptr<AssetVO>& assetVO,
                                       std::function<void(T*)> completeCallback,
                                       std::function<void(float)> progressCallback = {}) {
        std::shared_ptr<IAsyncAssetLoader> loader;
        if (IsBuiltIn()) {
            loader = std::make_shared<AsyncResourceRequestComponentLoader<T>>(
                assetVO, std::move(completeCallback), std::move(progressCallback));
        } else {
            loader = std::make_shared<AsyncAssetArchiveRequestComponentLoader<T>>(
                assetVO, m_AssetArchive, std::move(completeCallback), std::move(progressCallback));
        }
        loader->Load();
    }

    // The package's shared copy, made on first request per asset path and kept until the package
    // leaves memory. An entry of another type throws std::bad_cast.
    template <typename T>
    std::shared_ptr<T> GetManagedAsset(const AssetVO& assetVO) {
        std::shared_ptr<platform::Asset> entry = ManagedAsset(assetVO);
        if (!entry) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(entry);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    template <typename T>
    T* GetManagedComponent(const AssetVO& assetVO) {
        platform::Component* entry = ManagedComponent(assetVO, &FindComponent<T>);
        if (!entry) return nullptr;
        T* typed = dynamic_cast<T*>(entry);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    bool IsFileOnDisk() const;
    PackageHandleErrorEnum ErrorCode() const { return m_ErrorCode; }
    const std::string& ErrorReason() const { return m_ErrorReason; }
    float ProgressLoadIntoMemory() const { return m_LMProgress; }
    float ProgressDownloadToDisk() const { return m_DDProgress; }
    const std::shared_ptr<velmo::PackageVO>& PackageVO() const { return m_PackageVO; }
    GlobalAssetLookupMergeRuleEnum GlobalAssetLookupMergeRule() const { return m_GlobalAssetLookupMergeRule; }
    AssetPackageDataStateEnum DataState() const { return m_DataState; }

    // For tests and diagnostics.
    PackageHandleStateEnum State() const { return m_State; }
    int32_t InMemoryCount() const { return m_InMemoryCount; }
    int32_t ReferenceCount() const { return m_ReferenceCount; }
    platform::Object* HolderObject() const;

protected:
    void DisposeSelf() override;

private:
    using ComponentFinder = platform::Component* (*)(platform::Object&);
    template <typename T>
    static platform::Component* FindComponent(platform::Object& object) {
        return object.get<T>();
    }

    bool IsBuiltIn() const;
    std::shared_ptr<AssetManager> Manager() const { return m_AssetManager.lock(); }
    std::shared_ptr<platform::Asset> LoadAssetNow(const AssetVO& assetVO);
    platform::Component* CreateComponentNow(const AssetVO& assetVO, ComponentFinder find);
    std::shared_ptr<platform::Asset> ManagedAsset(const AssetVO& assetVO);
    platform::Component* ManagedComponent(const AssetVO& assetVO, ComponentFinder find);

    void IncrementInMemoryCount();
    void DecrementInMemoryCount();
    std::string GetAssetArchiveCachedFilePath() const;
    std::string GetAssetArchiveLocalFilePath() const;
    void ClearMemCache();

    // Runs fn one frame later on the asset manager's update handle while this handle lives.
    uint32_t CallNextFrame(void (PackageHandle::*fn)());
    uint32_t CallLater(float seconds, void (PackageHandle::*fn)());
    void StartMemoryExpiry();
    void CancelMemoryExpiry();
    void HandleMemoryExpired();
    void StartReferenceExpiry();
    void CancelReferenceExpiry();
    void HandleReferenceExpired();

    void CompleteLoadIntoMemory();
    void HandleArchivePoll();
    void CompleteDownloadWithoutTransfer();
    void FailDownload();
    void HandleDownloadComplete(bool success, const ByteArray& bytes, const std::string& errorReason);
    void HandleSavedToCache(bool success, const std::string& errorName);
    void CompleteSavedDownload();
    void CompleteDeletion();
    void FailDeletion();
    void HandleDeletedFromCache(bool success, const std::string& errorName);
    void CompleteDeletionWithoutFile();

    std::shared_ptr<velmo::PackageVO> m_PackageVO;
    platform::base::OrderedMap<std::string, std::shared_ptr<platform::Asset>> m_AssetCache;
    platform::base::OrderedMap<std::string, platform::Ref<platform::Component>> m_ComponentCache;
    platform::Ref<platform::Transform> m_PackageHandleTransform;
    int32_t m_InMemoryCount = 0;
    int32_t m_ReferenceCount = 0;
    uint32_t m_MemoryExpirationUpdateCallID = 0;
    uint32_t m_ReferenceExpirationUpdateCallID = 0;
    AssetPackageDataStateEnum m_DataState = AssetPackageDataStateEnum::NONE;
    PackageHandleStateEnum m_State = PackageHandleStateEnum::IDLE;
    std::weak_ptr<AssetManager> m_AssetManager;
    std::shared_ptr<platform::ArchiveRequest> m_AssetArchiveCreateRequest;
    std::shared_ptr<platform::Archive> m_AssetArchive;
    GlobalAssetLookupMergeRuleEnum m_GlobalAssetLookupMergeRule =
        GlobalAssetLookupMergeRuleEnum::OVERWRITE_EXISTING;
    std::string m_AssetArchiveFilePath;
    bool m_IsMemoryExpiring = false;
    bool m_IsReferenceExpiring = false;
    float m_LMProgress = 0.0f;
    float m_DDProgress = 0.0f;
    std::shared_ptr<detail::ArchiveDownload> m_DownloadFileCommand;
    std::string m_AssetArchiveCachedFileName;
    std::string m_AssetArchiveServerFileName;
    ByteArray m_AssetArchiveBytes;
    PackageHandleErrorEnum m_ErrorCode = PackageHandleErrorEnum::NONE;
    std::string m_ErrorReason;
};

}  // namespace velmo
