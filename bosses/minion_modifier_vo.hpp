#pragma once
// The speed factor a minion spawn applies to its minion's session.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class MinionModifierVO : public velmo::VAbstractDataVO {
public:
    MinionModifierVO() = default;
    explicit MinionModifierVO(float speedModifier) : SpeedModifier(speedModifier) {}

    float SpeedModifier = 1.0f;
};

}  // namespace kvo::zeph
