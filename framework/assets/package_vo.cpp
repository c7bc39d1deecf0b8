#include "framework/assets/package_vo.hpp"

namespace velmo {

void PackageVO::describe(platform::codec::json::Schema<PackageVO>& s) {
    s.field("PackageLookupID", &PackageVO::PackageLookupID);
    s.field("Key", &PackageVO::Key);
    s.field("m_Type", &PackageVO::m_Type).key("Type");
    s.field("AssetArchive", &PackageVO::AssetArchive);
    s.field("Assets", &PackageVO::Assets);
}

}  // namespace velmo
