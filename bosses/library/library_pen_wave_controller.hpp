#pragma once
// The pen's ground wave down the locked lane, shown by the Library's smash-wave effect.
#include "bosses/common/smash_wave_controller.hpp"

namespace kvo::zeph {

class LibraryPenWaveController : public SmashWaveController {
public:
    static constexpr const char* EFFECT_ID = "effect_library_smash_wave";

    LibraryPenWaveController(Projectile* projectile, Boss* boss, kvo::zeph::Character* character)
        : SmashWaveController("LibraryPenWaveController", EFFECT_ID, projectile, boss, character) {}
};

}  // namespace kvo::zeph
