#pragma once
// Marks a node of the boss model that attacks spawn from; the boss keys it by the node's name.
#include "framework/core/v_behaviour.hpp"

namespace kvo::zeph {

class BossWeaponSpawnSlot : public velmo::VBehaviour {};

}  // namespace kvo::zeph
