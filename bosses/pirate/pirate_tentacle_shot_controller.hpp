#pragma once
// The tentacle's ground wave down the locked lane, shown by the Pirate's smash-wave effect.
#include "bosses/common/smash_wave_controller.hpp"

namespace kvo::zeph {

class PirateTentacleShotController : public SmashWaveController {
public:
    static constexpr const char* EFFECT_ID = "effect_pirate_smash_wave";

    PirateTentacleShotController(Projectile* projectile, Boss* boss, kvo::zeph::Character* character)
        : SmashWaveController("PirateTentacleShotController", EFFECT_ID, projectile, boss, character) {}
};

}  // namespace kvo::zeph
