#pragma once
// The one object through which libraries come into use. It holds the packages that the current
// asset mode selects from one or more library records and drives them together: download to
// disk, load into memory, unload from memory and delete from disk, with completion events,
// progress events for download and load, and one error event (every event passes the handle as
// sender and empty arguments).
//
// A handle is a component on the scene object "[LH] - " + identifier under "[Library Handles]";
// keep it through a platform::Ref. Disposing it releases its holds and references; a package then
// leaves memory 2.0 s after its last hold goes. Holds are counted per handle: unloading or
// disposing a handle releases only the loads that this handle made.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/asset_package_data_state_enum.hpp"
#include "framework/assets/global_asset_lookup_merge_rule_enum.hpp"
#include "framework/assets/library_download_strategy_enum.hpp"
#include "framework/assets/library_handle_error_enum.hpp"
#include "framework/assets/library_handle_state_enum.hpp"
#include "framework/assets/library_vo.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"

namespace velmo {

class AssetManager;
class PackageHandle;

class LibraryHandle : public VBehaviour {
public:
    using LibraryList = std::vector<std::shared_ptr<LibraryVO>>;

    // Resolves the keys through the asset manager (an unknown key throws and no handle is made).
    static LibraryHandle* Create(const std::string& identifier, const std::vector<std::string>& libraryKeys);
    static LibraryHandle* Create(const std::string& identifier, const LibraryList& libraries);
    // A braced list of keys.
    static LibraryHandle* Create(const std::string& identifier,
                                 std::initializer_list<std::string> libraryKeys) {
        return Create(identifier, std::vector<std::string>(libraryKeys));
    }

    LibraryHandle();
    ~LibraryHandle() override;

    EventHandler OnDownloadToDiskComplete;
    EventHandler OnDownloadToDiskProgress;
    EventHandler OnLoadIntoMemoryComplete;
    EventHandler OnLoadIntoMemoryProgress;
    EventHandler OnDeleteFromDiskComplete;
    EventHandler OnError;

    // Adds libraries; their selected packages are referenced at once.
    void AddLibraries(const std::vector<std::string>& libraryKeys);
    void AddLibraries(const LibraryList& libraries);
    void AddLibraries(std::initializer_list<std::string> libraryKeys) {
        AddLibraries(std::vector<std::string>(libraryKeys));
    }

    // Operations refused in the current state log a warning and do nothing.
    // The strategy is not consulted: every package starts at once.
    void DownloadToDisk(
        LibraryDownloadStrategyEnum downloadStrategy = LibraryDownloadStrategyEnum::IN_PARALLEL);
    // Throws when some package is not on disk.
    void LoadIntoMemory(
        GlobalAssetLookupMergeRuleEnum mergeRule = GlobalAssetLookupMergeRuleEnum::OVERWRITE_EXISTING);
    void UnloadFromMemory();
    void DeleteFromDisk();

    // Both recompute the package states.
    bool AreAssetsOnDisk();
    bool AreAssetsLoaded();
    float ProgressDownloadToDisk() const { return m_DDProgress; }
    float ProgressLoadIntoMemory() const { return m_LMProgress; }
    LibraryHandleErrorEnum ErrorCode() const { return m_ErrorCode; }
    const std::string& ErrorReason() const { return m_ErrorReason; }

    LibraryHandleStateEnum State() const { return m_State; }
    const std::string& Identifier() const { return m_Identifier; }
    const LibraryList& LibraryVOs() const { return m_LibraryVOs; }
    const std::vector<std::shared_ptr<PackageHandle>>& PackageHandles() const { return m_PackageHandles; }

protected:
    void DisposeSelf() override;

private:
    void Initialize(const std::string& identifier, LibraryList libraries);
    void AppendPackages(const LibraryList& libraries);
    void ComputePackageStates();
    bool PassesStateCheck(LibraryHandleStateEnum desiredState) const;
    void ScheduleCompletion(void (LibraryHandle::*complete)());
    void CancelPendingCompletion();
    void RemovePolls();
    void CancelDownloadToDisk();

    void HandleDownloadPoll();
    void HandleLoadPoll();
    void HandlePackageDownloadComplete(void* sender, const EventArgs& args);
    void HandlePackageLoadComplete(void* sender, const EventArgs& args);
    void HandlePackageDeleteComplete(void* sender, const EventArgs& args);
    void HandlePackageError(void* sender, const EventArgs& args);
    void CompleteDownload();
    void CompleteLoad();
    void CompleteDeletion();
    void UnsubscribeFromPackage(PackageHandle& package);

    LibraryList m_LibraryVOs;
    std::shared_ptr<AssetManager> m_AssetManager;
    std::vector<std::shared_ptr<PackageHandle>> m_PackageHandles;
    // In-memory holds this handle took, per entry of m_PackageHandles.
    std::vector<int32_t> m_PackageHolds;
    bool m_IsPackageListBuilt = false;
    AssetPackageDataStateEnum m_PackagesLowestState = AssetPackageDataStateEnum::NONE;
    AssetPackageDataStateEnum m_PackagesHighestState = AssetPackageDataStateEnum::NONE;
    LibraryHandleStateEnum m_State = LibraryHandleStateEnum::IDLE;
    uint32_t m_CallFrameDelayID = 0;
    int32_t m_LMCount = 0;
    float m_LMProgress = 0.0f;
    int32_t m_DDCount = 0;
    float m_DDProgress = 0.0f;
    std::string m_Identifier;
    LibraryHandleErrorEnum m_ErrorCode = LibraryHandleErrorEnum::NONE;
    std::string m_ErrorReason;
};

}  // namespace velmo
