#pragma once
// Library records delivered together (the app data's launch settings hold one).
#include <memory>
#include <vector>

#include "framework/assets/library_vo.hpp"
#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class AggregateLibrariesVO : public VAbstractDataVO {
public:
    std::vector<std::shared_ptr<LibraryVO>> Libraries;

    static void describe(platform::codec::json::Schema<AggregateLibrariesVO>& s);
};

}  // namespace velmo
