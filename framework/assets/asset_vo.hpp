#pragma once
// One asset: the key the game asks for and where the asset lies inside its package.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class AssetVO : public VAbstractDataVO {
public:
    std::string Key;
    // The built-in resource path (template or asset key) of a built-in package, the asset's name
    // inside the archive otherwise.
    std::string RelativePath;
    // The package whose load last registered this asset in the asset manager; never written.
    std::string RuntimePackageLookupID;

    static void describe(platform::codec::json::Schema<AssetVO>& s);
};

}  // namespace velmo
