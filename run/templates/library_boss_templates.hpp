#pragma once
// The Library boss's attack animations: the artillery, gun and pen clips with the events its
// attacks wait for and the event sounds at their beats.
#include <vector>

#include "run/templates/boss_attack_clips.hpp"

namespace kvo::zeph {

class LibraryBossTemplates {
public:
    LibraryBossTemplates() = delete;

    static const std::vector<BossAttackClips::Attack>& AttackClips();
};

}  // namespace kvo::zeph
