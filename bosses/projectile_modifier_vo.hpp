#pragma once
// The damage and speed factors a projectile spawn applies to its projectile's session.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class ProjectileModifierVO : public velmo::VAbstractDataVO {
public:
    ProjectileModifierVO() = default;
    ProjectileModifierVO(float damageModifier, float speedModifier)
        : DamageModifier(damageModifier), SpeedModifier(speedModifier) {}

    float DamageModifier = 1.0f;
    float SpeedModifier = 1.0f;
};

}  // namespace kvo::zeph
