#pragma once
// The Pirate boss's entrance: the shared entrance as it is.
#include "bosses/common/boss_base_entrance_command.hpp"

namespace kvo::zeph {

class PirateEntranceCommand : public BossBaseEntranceCommand {};

}  // namespace kvo::zeph
