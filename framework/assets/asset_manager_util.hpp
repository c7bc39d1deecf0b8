#pragma once
// Record functions of the asset layer: archive file names, records primed for deletion, the
// selection of a library's packages by the asset mode and the cleaning of loaded object names.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/library_vo.hpp"
#include "framework/assets/package_vo.hpp"

namespace velmo {

class AssetManagerUtil {
public:
    using PackageList = std::vector<std::shared_ptr<PackageVO>>;

    AssetManagerUtil() = delete;

    // "{0}_{1}.engine3d": lookup id (without "_PENDING_DELETION" when primed) and platform.
    static std::string GetAssetArchiveCachedFileName(const PackageVO& packageVO);
    // "{0}_{1}_{2}.engine3d": lookup id, platform and archive version.
    static std::string GetAssetArchiveServerFileName(const PackageVO& packageVO);
    // A new library record for deleting the cached archives of the library's packages.
    static std::shared_ptr<LibraryVO> PrimeLibraryVOForDeletion(const std::string& libraryKey);

    // Appends the library's packages whose keys the current asset mode lists, in the library's
    // order, setting their library back-link and deletion flag; returns the list. A null library
    // leaves the list unchanged. The overloads without a list return a new one.
    static PackageList& GetRelevantPackageVOs(const std::shared_ptr<LibraryVO>& libVO,
                                              PackageList& returnedPackages);
    static PackageList& GetRelevantPackageVOs(const std::vector<std::shared_ptr<LibraryVO>>& libVOs,
                                              PackageList& returnedPackages);
    static PackageList GetRelevantPackageVOs(const std::shared_ptr<LibraryVO>& libVO);
    static PackageList GetRelevantPackageVOs(const std::vector<std::shared_ptr<LibraryVO>>& libVOs);

    // The name without any "_VProc" or "(Clone)".
    static std::string SanitizeLoadedSceneObjectName(const std::string& name);
};

}  // namespace velmo
