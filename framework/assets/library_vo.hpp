#pragma once
// One library: a named set of packages in the order of its JSON object.
#include <memory>
#include <string>

#include "framework/assets/package_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class LibraryVO : public VAbstractDataVO {
public:
    // True only on records built by AssetManagerUtil::PrimeLibraryVOForDeletion; never written.
    bool IsPrimedForDeletion = false;
    std::string Key;
    platform::base::OrderedMap<std::string, std::shared_ptr<PackageVO>> Packages;

    static void describe(platform::codec::json::Schema<LibraryVO>& s);
};

}  // namespace velmo
