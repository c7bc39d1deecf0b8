#pragma once
// One user's compiler flags for the project: flag name to whether it is on.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo::project {

class VUserCompilerFlagsVO : public VAbstractDataVO {
public:
    platform::base::OrderedMap<std::string, bool> Flags;

    static void describe(platform::codec::json::Schema<VUserCompilerFlagsVO>& s);
};

}  // namespace velmo::project
