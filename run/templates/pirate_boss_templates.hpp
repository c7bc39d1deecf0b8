#pragma once
// The Pirate boss's attack animations: the shower, shooting and tentacle clips with the events
// its attacks wait for and the event sounds at their beats.
#include <vector>

#include "run/templates/boss_attack_clips.hpp"

namespace kvo::zeph {

class PirateBossTemplates {
public:
    PirateBossTemplates() = delete;

    static const std::vector<BossAttackClips::Attack>& AttackClips();
};

}  // namespace kvo::zeph
