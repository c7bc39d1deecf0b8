#include "framework/assets/asset_manager_vo.hpp"

namespace velmo {

void AssetManagerVO::describe(platform::codec::json::Schema<AssetManagerVO>& s) {
    s.field("InitialAssetLibraries", &AssetManagerVO::InitialAssetLibraries);
}

}  // namespace velmo
