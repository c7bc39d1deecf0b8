#pragma once
// One outcome of a weighted roll and its relative weight.
#include <cstdint>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class SpawnWeightPairDefinition : public velmo::VAbstractDataVO {
public:
    int32_t Weight = 0;
    // A member of the enumeration the roll is for.
    int32_t Value = 0;

    static void describe(platform::codec::json::Schema<SpawnWeightPairDefinition>& s);
};

}  // namespace kvo::zeph
