#pragma once
// Marks the object under which an equipped effect is attached.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class CharacterEffectSlot : public velmo::VBehaviour {};

}  // namespace kvo::zeph
