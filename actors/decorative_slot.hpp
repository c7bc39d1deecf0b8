#pragma once
// Marks a place for scenery inside a segment template; the name of its object is the slot id.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class DecorativeSlot final : public velmo::VBehaviour {};

}  // namespace kvo::zeph
