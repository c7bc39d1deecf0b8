#pragma once
// Marks the object that holds a character's weapon visual; what it holds is its child.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class CharacterWeaponHoldingSlot : public velmo::VBehaviour {};

}  // namespace kvo::zeph
