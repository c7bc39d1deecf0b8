#pragma once
// The start-up record: the built-in resource paths of the library records to register.
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class AssetManagerVO : public VAbstractDataVO {
public:
    std::vector<std::string> InitialAssetLibraries;

    static void describe(platform::codec::json::Schema<AssetManagerVO>& s);
};

}  // namespace velmo
