#pragma once
// The asset mode: the resolution multiplier and the package keys that take part in loading.
//
// PackageFallbackOrder is shared by reference: the application's set-up puts one of the two
// default lists itself (not a copy) into the mode, and the asset manager appends the internal
// package to that same list.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class AssetModeVO : public VAbstractDataVO {
public:
    using PackageList = std::vector<std::string>;

    static constexpr float DEFAULT_ASSET_MULTIPLIER_1X = 1.0f;
    static constexpr float DEFAULT_ASSET_MULTIPLIER_2X = 2.0f;
    static constexpr const char* INTERNAL_FALLBACK_PACKAGE = "PackageVInternal";
    // "Package1X", "PackageCommon".
    static const std::shared_ptr<PackageList> DEFAULT_PACKAGE_FALLBACK_ORDER_1X;
    // "Package2X", "PackageCommon".
    static const std::shared_ptr<PackageList> DEFAULT_PACKAGE_FALLBACK_ORDER_2X;

    float AssetMultiplier = 0.0f;
    // A package whose key is not in this list is never used. Never null.
    std::shared_ptr<PackageList> PackageFallbackOrder = std::make_shared<PackageList>();

    // "[AssetModeVO] - AssetMultiplier: 1 PackageFallbackOrder: Package1X,PackageCommon"
    std::string ToString() const;

    static void describe(platform::codec::json::Schema<AssetModeVO>& s);
};

}  // namespace velmo
