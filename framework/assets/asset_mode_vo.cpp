#include "framework/assets/asset_mode_vo.hpp"

#include <charconv>

#include "platform/core/reset.hpp"

namespace velmo {

const std::shared_ptr<AssetModeVO::PackageList> AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X =
    std::make_shared<AssetModeVO::PackageList>(AssetModeVO::PackageList{"Package1X", "PackageCommon"});
const std::shared_ptr<AssetModeVO::PackageList> AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X =
    std::make_shared<AssetModeVO::PackageList>(AssetModeVO::PackageList{"Package2X", "PackageCommon"});

// The shared lists grow when a mode is initialised; a fresh process has the two keys each.
PLATFORM_RESET_HOOK(velmoAssetModeVO) {
    *AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X = {"Package1X", "PackageCommon"};
    *AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X = {"Package2X", "PackageCommon"};
}

std::string AssetModeVO::ToString() const {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), AssetMultiplier);
    std::string text = "[AssetModeVO] - AssetMultiplier: ";
    text.append(buffer, result.ptr);
    text += " PackageFallbackOrder: ";
    bool first = true;
    if (PackageFallbackOrder) {
        for (const std::string& key : *PackageFallbackOrder) {
            if (!first) text += ",";
            text += key;
            first = false;
        }
    }
    return text;
}

void AssetModeVO::describe(platform::codec::json::Schema<AssetModeVO>& s) {
    s.field("AssetMultiplier", &AssetModeVO::AssetMultiplier);
    s.field("PackageFallbackOrder", &AssetModeVO::PackageFallbackOrder);
}

}  // namespace velmo
