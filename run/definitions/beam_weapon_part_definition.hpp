#pragma once
// One kind of part of a boss beam.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class BeamWeaponPartDefinition : public velmo::VAbstractDataVO {
public:
    // The part's length along the beam.
    float Length = 0.0f;
    // The part's pooled visual.
    std::string AssetKey;

    static void describe(platform::codec::json::Schema<BeamWeaponPartDefinition>& s);
};

}  // namespace kvo::zeph
