#pragma once
// One package of a library: the assets of one resolution variant stored in one place. A package
// record is shared by its library's map and by the package handle made for it.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/assets/asset_archive_vo.hpp"
#include "framework/assets/asset_package_type_enum.hpp"
#include "framework/assets/asset_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class LibraryVO;

class PackageVO : public VAbstractDataVO {
public:
    static constexpr const char* DELETION_PACKAGE_SUFFIX = "_PENDING_DELETION";

    // Copied from the owning library when the package is selected for a library handle.
    bool IsPrimedForDeletion = false;
    // Process-wide identity: package handles, live archives and cached file names use it.
    std::string PackageLookupID;
    // Matched against the asset mode's package list.
    std::string Key;
    // Written and read as the integer member "Type" (through m_Type).
    AssetPackageTypeEnum Type = AssetPackageTypeEnum::INTERNAL;
    // Present only for packages that are not built in.
    std::shared_ptr<AssetArchiveVO> AssetArchive;
    platform::base::OrderedMap<std::string, std::shared_ptr<AssetVO>> Assets;
    // The owning library, set when the package is selected; never written.
    std::weak_ptr<velmo::LibraryVO> LibraryVO;

    void BeforeEncode() { m_Type = static_cast<int32_t>(Type); }
    void AfterDecode() { Type = static_cast<AssetPackageTypeEnum>(m_Type); }

    void beforeEncode() { BeforeEncode(); }
    void afterDecode() { AfterDecode(); }

    static void describe(platform::codec::json::Schema<PackageVO>& s);

private:
    int32_t m_Type = 0;
};

}  // namespace velmo
