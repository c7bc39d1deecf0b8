#include "framework/assets/asset_archive_vo.hpp"

namespace velmo {

void AssetArchiveVO::describe(platform::codec::json::Schema<AssetArchiveVO>& s) {
    s.field("BytesTotal", &AssetArchiveVO::BytesTotal);
    s.field("VerificationHash", &AssetArchiveVO::VerificationHash);
    s.field("Version", &AssetArchiveVO::Version);
}

}  // namespace velmo
