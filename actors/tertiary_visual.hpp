#pragma once
// Marks the pooled weapon visual held in the character's hand.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class TertiaryVisual final : public velmo::VBehaviour {};

}  // namespace kvo::zeph
