#include "framework/assets/asset_vo.hpp"

namespace velmo {

void AssetVO::describe(platform::codec::json::Schema<AssetVO>& s) {
    s.field("Key", &AssetVO::Key);
    s.field("RelativePath", &AssetVO::RelativePath);
    s.field("RuntimePackageLookupID", &AssetVO::RuntimePackageLookupID).exclude();
}

}  // namespace velmo
