#pragma once
// A list of cache group ids. Nothing creates one; kept for the record format.
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class CacheManagerVO : public VAbstractDataVO {
public:
    std::vector<std::string> Groups;

    static void describe(platform::codec::json::Schema<CacheManagerVO>& s);
};

}  // namespace velmo
