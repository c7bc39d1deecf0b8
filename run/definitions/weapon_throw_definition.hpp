#pragma once
// The arc of a weapon throw. Declared by the model; no content holds one.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class WeaponThrowDefinition : public velmo::VAbstractDataVO {
public:
    float MaxHeight = 0.0f;
    float RelativeDistance = 0.0f;
    float RelativeSpeed = 0.0f;

    static void describe(platform::codec::json::Schema<WeaponThrowDefinition>& s);
};

}  // namespace kvo::zeph
